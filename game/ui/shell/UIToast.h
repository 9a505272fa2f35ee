#pragma once
#include <string>

#include "engine/tasks/Task.h"
#include "engine/ui/Text.h"
#include "game/ui/window/UIViewBase.h"

// The view of one toast (template "UI/UIToast"): a text that hides itself
// through ToastManager after 1.5 s of game time.
class UIToast : public UI::UIViewBase {
public:
    static constexpr bool kRequiresRectTransform = true;
    static constexpr float ShowSeconds = 1.5f;

    engine::Text* TipText = nullptr;

    void SetText(const std::string& text);

private:
    static engine::Task<> HideLater(engine::Ref<UIToast> toast);
};
