#pragma once
#include <memory>
#include <string>
#include <vector>

#include "debugbox/FPSCalculator.h"
#include "debugbox/IDebugPanel.h"
#include "debugbox/legacy/IFrameHandler.h"
#include "debugbox/legacy/WindowDelegate.h"

namespace Pryglass::Box {

enum class InitializeState { Idle = 0, Initializing = 1, Completed = 2, Error = 3 };

// The immediate-mode box's main window: a button with the frame rate that
// expands into a row of page buttons over the selected page. Its pages are
// the marked immediate-mode pages, made by a scan on a worker and taken
// back on the main thread.
class DebugWindow : public WindowDelegate, public IFrameHandler {
public:
    static constexpr int Id = 666;
    static constexpr float ButtonSize = 36;
    static constexpr float Offset = 20;
    // From this many pages on, the page buttons scroll sideways.
    static constexpr std::size_t kScrolledMenu = 6;

    DebugWindow();
    ~DebugWindow() override;

    InitializeState State() const { return state_; }
    const std::vector<std::unique_ptr<IDebugPanel>>& DebugPanels() const { return debugPanels_; }
    IDebugPanel* Selected() const { return selected_; }
    bool IsExpand() const { return isExpand_; }
    FPSCalculator& Fps() { return fpsCalculator_; }

    // Expands and shows page `index` (none while the scan runs or found none).
    void OpenDebugPanel(int index);
    // Shows `panel`: the one shown before gets OnDisable, this one OnEnable.
    void OnSelectedPanel(IDebugPanel* panel);
    // Back to the frame-rate button; the page shown gets OnDisable.
    void OpenFps();

    int WindowId() const override { return Id; }
    std::string WindowTitle() const override;
    bool Framed() const override { return isExpand_; }
    bool CustomBackground() const override { return true; }
    bool InterceptTouchEvent() const override;
    void OnInitialized() override;
    void OnWindow(int windowId) override;
    void OnPostLayoutWindow() override;
    void DoFrame() override;
    void Dispose() override;

private:
    friend struct LegacyPanelScan;
    void Completed(std::vector<std::unique_ptr<IDebugPanel>> panels);
    void Failed();
    void FPSRender();
    void DebugRender();

    InitializeState state_ = InitializeState::Idle;
    std::vector<std::unique_ptr<IDebugPanel>> debugPanels_;
    FPSCalculator fpsCalculator_;
    engine::Vector2 shrinkSize_{76, 0};
    engine::Vector2 expansionSize_{480, 0};
    engine::Rect tempRect_{0, 0, 100, 30};
    bool isExpand_ = false;
    IDebugPanel* selected_ = nullptr;
    engine::Vector2 menuScrolled_;
    engine::Vector2 lastCollapsedLocation_;
    std::shared_ptr<DebugWindow*> self_;  // the scan's way back; reset when disposed
};

}  // namespace Pryglass::Box
