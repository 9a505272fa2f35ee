#pragma once
#include <memory>
#include <vector>

#include "debugbox/DebugBridge.h"
#include "debugbox/FPSCalculator.h"
#include "debugbox/IUIDebugPanel.h"
#include "engine/scene/Ref.h"

namespace Pryglass {

// The box: a small button with the frame rate ("Shrink") that a tap expands
// into a window ("Expand") with a tab per marked page in its "TopBar" and the
// selected page in "SubPanel". The pages are found by a scan on a worker,
// continued here on the main thread.
class DebugController : public DebugBridge {
public:
    static constexpr float kTabBarHeight = 60;

    engine::GameObject* Shrink() const { return shrink_.Get(); }
    engine::GameObject* Expand() const { return expand_.Get(); }
    engine::Text* FpsLabel() const { return fpsLabel_.Get(); }
    engine::Text* FpsExpandLabel() const { return fpsExpandLabel_.Get(); }
    Box::DebugWidget* CloseButton() const;
    Box::DebugWidget* TopBar() const;
    engine::RectTransform* SubPanel() const;
    const std::vector<std::unique_ptr<Box::IUIDebugPanel>>& DebugPanels() const { return panels_; }
    // The tab of each page, in page order.
    std::vector<Box::DebugWidget*> Tabs() const;
    Box::IUIDebugPanel* SelectedPanel() const { return selectedPanel_; }
    int LastSelectedIndex() const { return lastSelectedIndex_; }
    bool IsDestroy() const { return isDestroy_; }
    bool IsExpanded() const;
    const Box::FPSCalculator& Fps() const { return fpsCalculator_; }

    // Moves the collapsed button by `position` from its own place (box
    // units, y down).
    void MoveShrink(engine::Vector2 position);
    void ExpandPanel();
    // Back to the button; the selected page and its view stay.
    void ShrinkPanel();
    // Shows page `index`; the shown one again changes nothing.
    void SelectTab(int index);
    // Ends the pages (OnDisable of the shown one, OnDestroy of each) and
    // marks the box destroyed; once.
    void Dismantle();

protected:
    void OnInitialize(engine::RectTransform* document) override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    friend struct PanelScan;
    void LoadPanels();
    void UpdateExpandPanel(std::vector<std::unique_ptr<Box::IUIDebugPanel>> panels);
    void PlaceExpand();

    Box::FPSCalculator fpsCalculator_;
    engine::Ref<engine::GameObject> shrink_;
    engine::Ref<engine::GameObject> expand_;
    engine::Ref<engine::Text> fpsLabel_;
    engine::Ref<engine::Text> fpsExpandLabel_;
    engine::Ref<engine::GameObject> close_;
    engine::Ref<engine::GameObject> topBar_;
    engine::Ref<engine::GameObject> view_;
    engine::Ref<engine::RectTransform> mainContent_;
    std::vector<engine::Ref<engine::GameObject>> tabs_;
    std::vector<std::unique_ptr<Box::IUIDebugPanel>> panels_;
    Box::IUIDebugPanel* selectedPanel_ = nullptr;
    int lastSelectedIndex_ = -1;
    bool isDestroy_ = false;
    bool expandedOnce_ = false;
    int shownFps_ = -1;
};

}  // namespace Pryglass
