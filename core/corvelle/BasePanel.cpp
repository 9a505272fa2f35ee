/*
 * Moves a UI panel between its states by changing its CanvasGroup. Enter, Exit, Pause and Resume
 * all go through Change, which checks the current state against a mask, runs the matching hook,
 * stores the new state and then tells the observers. A refused change returns false and touches
 * nothing.
 */
#include "core/corvelle/BasePanel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"

namespace Corvelle::Core {
namespace {

constexpr int Bit(PanelState s) { return static_cast<int>(s); }
constexpr int kEnterFrom = Bit(PanelState::None) | Bit(PanelState::Exit);
// Pause is not in this mask, so a paused panel has to Resume before it can Exit.
constexpr int kExitFrom = Bit(PanelState::None) | Bit(PanelState::Enter) | Bit(PanelState::Resume);
constexpr int kPauseFrom = kExitFrom;
constexpr int kResumeFrom = Bit(PanelState::None) | Bit(PanelState::Pause);

}  // namespace

void LayoutExtension::SetActive(engine::CanvasGroup* group, bool active) {
    if (!group) return;
    group->SetAlpha(active ? 1.0f : 0.0f);
    group->SetInteractable(active);
    group->SetBlocksRaycasts(active);
}

void BasePanel::Awake() {
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = GetGameObject()->AddComponent<engine::CanvasGroup>();
    group_ = group;
    // The panel starts transparent and without input until Enter, while its game object stays
    // active.
    LayoutExtension::SetActive(group, false);
}

// Passes when the current state has no bit outside the mask.
bool BasePanel::CanChangeState(int mask) const { return (Bit(state_) & ~mask) == 0; }
bool BasePanel::CanEnter() const { return CanChangeState(kEnterFrom); }
bool BasePanel::CanExit() const { return CanChangeState(kExitFrom); }
bool BasePanel::CanPause() const { return CanChangeState(kPauseFrom); }
bool BasePanel::CanResume() const { return CanChangeState(kResumeFrom); }

bool BasePanel::Enter() { return Change(kEnterFrom, PanelState::Enter, true, &BasePanel::OnEnter, OnEnterEvent); }
bool BasePanel::Exit() { return Change(kExitFrom, PanelState::Exit, false, &BasePanel::OnExit, OnExitEvent); }
bool BasePanel::Pause() { return Change(kPauseFrom, PanelState::Pause, false, &BasePanel::OnPause, OnPauseEvent); }
bool BasePanel::Resume() { return Change(kResumeFrom, PanelState::Resume, true, &BasePanel::OnResume, OnResumeEvent); }

bool BasePanel::Change(int allowed, PanelState target, bool toTop, void (BasePanel::*hook)(),
                       const std::vector<std::function<void()>>& observers) {
    if (!CanChangeState(allowed)) return false;
    if (toTop) {
        if (auto* rect = GetRectTransform()) rect->SetAsLastSibling();
    }
    (this->*hook)();
    // Set after the hook, which still sees the old state, and before the observers, which see the
    // new one.
    state_ = target;
    auto listeners = observers;  // an observer may add another
    for (auto& observer : listeners) {
        if (observer) observer();
    }
    return true;
}

void BasePanel::OnEnter() { LayoutExtension::SetActive(group_.Get(), true); }
void BasePanel::OnExit() { LayoutExtension::SetActive(group_.Get(), false); }
// A paused panel stays visible and only stops blocking raycasts; alpha and interactable keep their
// values.
void BasePanel::OnPause() {
    if (auto* group = group_.Get()) group->SetBlocksRaycasts(false);
}
void BasePanel::OnResume() {
    if (auto* group = group_.Get()) group->SetBlocksRaycasts(true);
}

}  // namespace Corvelle::Core
