/*
 * Sets the toast's text and starts a detached wait, after which ToastManager hides the toast if it
 * still exists.
 */
#include "game/ui/shell/UIToast.h"

#include "engine/tasks/Waits.h"
#include "game/ui/shell/ToastManager.h"

void UIToast::SetText(const std::string& text) {
    if (TipText) TipText->SetText(text);
    HideLater(engine::Ref<UIToast>(this)).Forget();
}

engine::Task<> UIToast::HideLater(engine::Ref<UIToast> toast) {
    engine::Task<> wait = engine::WaitForSeconds(ShowSeconds);
    co_await wait;
    if (toast) ToastManager::Instance().HideToast(toast.Get());
}
