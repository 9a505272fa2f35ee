#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {
class RectTransform;
}

namespace Pryglass::Box {

class DebugWidget;

// How a tabbed view of the panel-based box is laid out: a row with a
// column of tabs on the left and the chosen page on the right.
struct TabbedViewStyle {
    std::string name = "ChildContainer";
    std::string tabBarName = "SubTabBar";
    std::string pageName = "ThirdPanel";
    bool tabBarScrolls = false;            // the tabs in a scroll view of their own
    std::string tabBarJustify = "flex-start";
    bool pageScrolls = false;              // the page in a growing scroll view
    float tabMarginTop = 0, tabMarginBottom = 0;
};

// Tabs down the left and the page of the disabled one (the selection mark)
// on the right; a tap on another tab clears the page and draws that one.
// The view's handlers point into this object: keep it as long as the view.
class TabbedView {
public:
    using DrawPage = std::function<void(int index, engine::RectTransform* page)>;

    TabbedView() = default;
    ~TabbedView();
    TabbedView(const TabbedView&) = delete;
    TabbedView& operator=(const TabbedView&) = delete;

    // Builds the view (unattached) with a tab per title and draws page 0
    // when there is one; returns its root.
    DebugWidget* Build(const TabbedViewStyle& style, const std::vector<std::string>& titles, DrawPage draw);
    // Draws page `index` in place of the one shown; the shown one again
    // changes nothing.
    void Select(int index);
    int Selected() const { return selected_; }
    DebugWidget* Root() const;
    DebugWidget* Tab(int index) const;
    DebugWidget* Page() const;

private:
    engine::Ref<DebugWidget> root_;
    engine::Ref<DebugWidget> page_;
    std::vector<engine::Ref<DebugWidget>> tabs_;
    DrawPage draw_;
    int selected_ = -1;
};

}  // namespace Pryglass::Box
