#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace Corvelle::Core {

enum class PanelState { None = 0, Enter = 1, Exit = 2, Pause = 4, Resume = 8 };

class LayoutExtension {
public:
    // Shows or hides a group: alpha 1 or 0, interactable and blocking input
    // as `active`.
    static void SetActive(engine::CanvasGroup* group, bool active);
};

// A full-screen panel with an enter, exit, pause and resume state machine.
// It is hidden from creation until it enters. Main thread.
class BasePanel : public engine::Component {
public:
    static constexpr bool kRequiresRectTransform = true;
    static constexpr bool kCloneable = false;

    std::vector<std::function<void()>> OnEnterEvent;
    std::vector<std::function<void()>> OnExitEvent;
    std::vector<std::function<void()>> OnPauseEvent;
    std::vector<std::function<void()>> OnResumeEvent;

    PanelState CurrentPanelState() const { return state_; }

    // Each returns false, changing nothing, when the current state refuses it.
    bool Enter();
    bool Exit();
    bool Pause();
    bool Resume();

    bool CanEnter() const;
    bool CanExit() const;
    bool CanPause() const;
    bool CanResume() const;
    // Every bit of the current state lies in `mask` (so None always may).
    bool CanChangeState(int mask) const;

    engine::CanvasGroup* Group() const { return group_.Get(); }

protected:
    void Awake() override;
    virtual void OnEnter();
    virtual void OnExit();
    virtual void OnPause();
    virtual void OnResume();

private:
    bool Change(int allowed, PanelState target, bool toTop, void (BasePanel::*hook)(),
                const std::vector<std::function<void()>>& observers);

    engine::Ref<engine::CanvasGroup> group_;
    PanelState state_ = PanelState::None;
};

}  // namespace Corvelle::Core
