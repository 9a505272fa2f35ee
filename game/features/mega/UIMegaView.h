#pragma once
#include "game/features/ISettleHost.h"
#include "game/ui/window/UIReturnView.h"
#include "game/ui/window/UIViewWindow.h"

// The mega event window; until the event is built it only closes, and
// closing over the settle screen hands back to it.
class UIMegaView : public UIReturnView {
public:
    class UIMega : public UI::UIViewWindow<UIMegaView> {
    protected:
        void OnClose() override {
            if (auto* host = ISettleHost::Find()) host->MegaReturn();
        }
    };
};

using UIMega = UIMegaView::UIMega;
