#pragma once
#include "game/features/ISettleHost.h"
#include "game/ui/window/UIReturnView.h"
#include "game/ui/window/UIViewWindow.h"

// The daily-task window; until daily tasks are built it only closes, and
// opened from the settle chain it hands back to it.
class UIDailyTaskView : public UIReturnView {
public:
    class UIDailyTask : public UI::UIViewWindow<UIDailyTaskView> {
    public:
        bool _isSettle = false;

    protected:
        void OnClose() override {
            if (!_isSettle) return;
            if (auto* host = ISettleHost::Find()) host->DailyTaskReturn();
        }
    };
};

using UIDailyTask = UIDailyTaskView::UIDailyTask;
