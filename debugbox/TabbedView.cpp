/*
 * Builds a view with a bar of tabs beside one page area and swaps the page's content as tabs are
 * tapped. Build makes the widgets, keeps the caller's draw function and uses it for page 0. A
 * tab's click then runs Select, which clears the page and has the same function draw into it
 * again. selected_ ties the disabled tab to the drawn page and is -1 when there is none.
 */
#include "debugbox/TabbedView.h"

#include "debugbox/UIFactory.h"
#include "engine/scene/GameObject.h"

namespace Pryglass::Box {
namespace {

constexpr float kTabWidth = 120;

}  // namespace

TabbedView::~TabbedView() {
    if (auto* root = root_.Get()) engine::Object::Destroy(root->GetGameObject());
}

DebugWidget* TabbedView::Build(const TabbedViewStyle& style, const std::vector<std::string>& titles, DrawPage draw) {
    draw_ = std::move(draw);
    auto* root = UIFactory::CreateAside(DebugWidget::Kind::Element, style.name);
    root->row = true;
    root->flexGrow = 1;
    root_ = root;
    auto* bar = UIFactory::Add(root, UIFactory::CreateElement(
                                         style.tabBarScrolls ? DebugWidget::Kind::ScrollView : DebugWidget::Kind::Element,
                                         style.tabBarName));
    bar->justifyContent = style.tabBarJustify;
    // A scroll view does not size to what it holds: room for the tabs.
    if (style.tabBarScrolls) bar->minWidth = kTabWidth + 16;
    auto* page = UIFactory::Add(
        root, UIFactory::CreateElement(style.pageScrolls ? DebugWidget::Kind::ScrollView : DebugWidget::Kind::Element,
                                       style.pageName));
    page->paddingLeft = 16;
    page->marginLeft = 16;
    page->flexGrow = 1;
    page->styleClass = "Divider";
    page_ = page;
    // A tab's position here is the index its click passes to Select, so entries from an earlier
    // Build must not stay in front.
    tabs_.clear();
    for (std::size_t i = 0; i < titles.size(); ++i) {
        auto* tab = UIFactory::Add(bar, UIFactory::CreateTab());
        tab->GetGameObject()->SetName(titles[i]);  // what a script's click names
        tab->text = titles[i];
        tab->fontSize = 20;
        tab->marginLeft = tab->marginRight = 0;
        tab->marginTop = style.tabMarginTop;
        tab->marginBottom = style.tabMarginBottom;
        tab->minWidth = kTabWidth;
        tab->clicked.Add([this, i] { Select(static_cast<int>(i)); });
        tabs_.emplace_back(tab);
    }
    selected_ = -1;
    if (!titles.empty()) {
        draw_(0, page->ContentRect());
        tabs_[0].Get()->enabled = false;  // the disabled tab marks the page shown
        selected_ = 0;
    }
    return root;
}

void TabbedView::Select(int index) {
    if (index == selected_ || index < 0 || index >= static_cast<int>(tabs_.size())) return;
    auto* page = page_.Get();
    if (!page) return;
    if (auto* old = Tab(selected_)) old->enabled = true;
    // Set before drawing, so a draw function that asks Selected() gets the page it is drawing.
    selected_ = index;
    page->Clear();
    draw_(index, page->ContentRect());
    if (auto* tab = Tab(index)) tab->enabled = false;
}

DebugWidget* TabbedView::Root() const { return root_.Get(); }

// Null for -1 too, which is how Select finds no old tab to enable when none was selected.
DebugWidget* TabbedView::Tab(int index) const {
    return index >= 0 && index < static_cast<int>(tabs_.size()) ? tabs_[static_cast<std::size_t>(index)].Get() : nullptr;
}

DebugWidget* TabbedView::Page() const { return page_.Get(); }

}  // namespace Pryglass::Box
