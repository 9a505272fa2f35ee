#pragma once
#include <string>

#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/widgets/ArcScrollList.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

// The badge collection: the countries on an arc list, each with the photos
// of its places, and a coming-soon panel past the last one.
class UINewBadgeView : public UI::UIView {
public:
    ::ArcScrollList* ArcScrollList = nullptr;
    engine::RectTransform* ComingSoonRct = nullptr;
    engine::CanvasGroup* CanvasGroup = nullptr;
    engine::GameObject* ClickMask = nullptr;

    void OnButtonClick(const std::string& buttonName) override;

    class UINewBadge : public UI::UIViewWindow<UINewBadgeView> {
    public:
        ~UINewBadge() override { cs.Kill(false); }

        void CloseHandle();
        void Play();
        void OverDrag(bool isShow);
        void OverDragAmount(float amount) { (void)amount; }

        engine::Tween cs;

    protected:
        void OnVisible() override;
        void OnClose() override;

    private:
        engine::EventHandle _overDragHandle = 0;
    };
};

using UINewBadge = UINewBadgeView::UINewBadge;
