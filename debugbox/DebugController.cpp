/*
 * Builds the box's two faces, a small draggable button and a tabbed window, and switches between
 * them by activating one object and deactivating the other. OnInitialize creates both and then
 * starts PanelScan, which makes the pages on a worker and hands them, sorted, to
 * UpdateExpandPanel; that fills the tab bar and selects the first page. Tab i, panels_[i] and
 * lastSelectedIndex_ share one numbering, so panels_ must keep its order once the tabs exist.
 * Scene objects are held through Refs and looked up again on use, while panels_ owns the pages.
 */
#include "debugbox/DebugController.h"

#include <algorithm>
#include <exception>

#include "debugbox/DebugBoxToolKit.h"
#include "debugbox/DebugInjectorAttribute.h"
#include "debugbox/DraggerPanel.h"
#include "debugbox/UIFactory.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/ThreadPool.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Pryglass {

using Box::DebugWidget;
using Box::UIFactory;
using Panels = std::vector<std::unique_ptr<Box::IUIDebugPanel>>;

namespace {

const engine::Vector2 kShrinkSize{96, 52};
const engine::Vector2 kShrinkPlace{-6, 0};  // from the right edge, 70 % up the screen

// How wide a tab's title needs: a wide (CJK) character counts a full em.
float TabWidth(const std::string& title, int fontSize) {
    float ems = 0;
    for (unsigned char c : title) {
        // UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts each character
        // once, at its lead byte.
        if ((c & 0xC0) == 0x80) continue;
        // A lead byte from 0xE0 up starts a three- or four-byte character. Ten ASCII letters at
        // size 28 make 6 em, so 6 * 28 + 32 = 200; three letters make about 82, which is raised to
        // 120.
        ems += c >= 0xE0 ? 1.0f : 0.6f;
    }
    return std::max(120.0f, ems * static_cast<float>(fontSize) + 32);
}

}  // namespace

// The scan's way back to the main thread. The box may be gone by then: it is
// held by a weak handle, and a result for no box is dropped.
struct PanelScan {
    // The handle is taken by value, so the coroutine keeps its own copy across the co_await.
    static engine::Task<> Run(engine::Ref<DebugController> box) {
        // A vector of unique_ptrs cannot be copied; the shared_ptr around it can, whatever way the
        // result travels between threads.
        auto job = engine::ThreadPool::Instance().Run(
            [] { return std::make_shared<Panels>(Annotation::DebugInjectorAttribute::CreatePanels()); });
        std::shared_ptr<Panels> found;
        try {
            found = co_await job;
        } catch (...) {
            // A page that cannot be made leaves the box without tabs; the
            // game goes on.
            engine::Debug::LogException(std::current_exception());
            co_return;
        }
        auto* controller = box.Get();
        // Dismantle can mark the box destroyed while its object still exists, so a live handle
        // alone is not enough.
        if (!controller || controller->IsDestroy()) co_return;
        // Highest priority first; equal ones keep their marking order.
        std::stable_sort(found->begin(), found->end(),
                         [](const auto& a, const auto& b) { return a->Priority() > b->Priority(); });
        controller->UpdateExpandPanel(std::move(*found));
    }
};

void DebugController::OnInitialize(engine::RectTransform* document) {
    GetGameObject()->SetName("Pryglass");

    // The collapsed button, with the frame rate on it.
    auto* shrink = engine::GameObject::CreateUI("Shrink");
    shrink->GetTransform()->SetParent(document, false);
    auto* rect = shrink->GetRectTransform();
    rect->SetAnchorMin({1, 0.7f});
    rect->SetAnchorMax({1, 0.7f});
    rect->SetPivot({1, 0.5f});
    rect->SetSizeDelta(kShrinkSize);
    rect->SetAnchoredPosition(kShrinkPlace);
    auto* face = shrink->AddComponent<engine::Image>();
    face->SetType(engine::Image::Type::Sliced);
    face->SetSprite(UIFactory::Picture("Buttons/Primary.png"));
    auto* button = shrink->AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    button->onClick.AddListener([this] { ExpandPanel(); });
    shrink->AddComponent<DraggerPanel>();
    auto* value = engine::GameObject::CreateUI("Value");
    value->GetTransform()->SetParent(rect, false);
    auto* valueRect = value->GetRectTransform();
    valueRect->SetAnchorMin({0, 0});
    valueRect->SetAnchorMax({1, 1});
    valueRect->SetOffsetMin({4, 4});
    valueRect->SetOffsetMax({-4, -6});
    auto* label = value->AddComponent<engine::Text>();
    label->SetRaycastTarget(false);
    label->SetFontSize(26);
    label->SetFontStyle(engine::FontStyle::Bold);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetText("0");
    shrink_ = shrink;
    fpsLabel_ = label;

    // The expanded window, hidden until the first tap.
    auto* expand = engine::GameObject::CreateUI("Expand");
    expand->GetTransform()->SetParent(document, false);
    auto* expandRect = expand->GetRectTransform();
    expandRect->SetAnchorMin({0, 0});
    expandRect->SetAnchorMax({1, 1});
    expandRect->SetOffsetMin({0, 0});
    expandRect->SetOffsetMax({0, 0});
    auto frame = BuildFrame(expandRect, "SubPanel");
    mainContent_ = frame.mainContent;
    frame.title->SetText("Pryglass [FPS:0]");
    fpsExpandLabel_ = frame.title;
    close_ = frame.close->GetGameObject();
    frame.close->clicked.Add([this] { ShrinkPanel(); });
    view_ = frame.scroll->GetGameObject();
    auto* viewRect = frame.scroll->GetRectTransform();
    // The page's view starts 84 + 60 = 144 units under the frame's top; the tab bar built next
    // fills the lower 60 of them.
    viewRect->SetOffsetMax({-8, -(kTitleHeight + kTabBarHeight)});

    auto* topBar = UIFactory::CreateElement(DebugWidget::Kind::ScrollView, "TopBar");
    topBar->horizontalScroll = true;
    topBar->verticalScroll = false;
    topBar->childAlignment = engine::TextAnchor::MiddleCenter;
    topBar->GetTransform()->SetParent(frame.mainContent, false);
    auto* barRect = topBar->GetRectTransform();
    barRect->SetAnchorMin({0, 1});
    barRect->SetAnchorMax({1, 1});
    barRect->SetOffsetMin({8, -(kTitleHeight + kTabBarHeight)});
    barRect->SetOffsetMax({-8, -kTitleHeight});
    topBar->Present();
    topBar_ = topBar->GetGameObject();
    expand_ = expand;
    // No page is selected yet, so this gives the view a height of 0; SelectTab places the window
    // again for its page.
    PlaceExpand();
    expand->SetActive(false);

    // Comes last because the scan's result is built into topBar_ and view_, which must be set by
    // then.
    LoadPanels();
}

DebugWidget* DebugController::CloseButton() const {
    auto* close = close_.Get();
    return close ? close->GetComponent<DebugWidget>() : nullptr;
}

DebugWidget* DebugController::TopBar() const {
    auto* bar = topBar_.Get();
    return bar ? bar->GetComponent<DebugWidget>() : nullptr;
}

engine::RectTransform* DebugController::SubPanel() const {
    auto* view = view_.Get();
    return view ? view->GetComponent<DebugWidget>()->ContentRect() : nullptr;
}

std::vector<DebugWidget*> DebugController::Tabs() const {
    std::vector<DebugWidget*> tabs;
    // Destroyed tabs are left out, so the list can be shorter than panels_; SelectTab checks its
    // size before indexing.
    for (const auto& tab : tabs_) {
        if (auto* object = tab.Get()) tabs.push_back(object->GetComponent<DebugWidget>());
    }
    return tabs;
}

bool DebugController::IsExpanded() const {
    auto* expand = expand_.Get();
    return expand && expand->ActiveSelf();
}

void DebugController::MoveShrink(engine::Vector2 position) {
    if (auto* shrink = shrink_.Get()) {
        // Anchored positions grow upwards and `position` grows downwards, hence the minus: {10,
        // 20} puts the button at {4, -20}.
        shrink->GetRectTransform()->SetAnchoredPosition({kShrinkPlace.x + position.x, kShrinkPlace.y - position.y});
    }
}

void DebugController::LoadPanels() { PanelScan::Run(engine::Ref<DebugController>(this)).Forget(); }

// Sizes the window to the selected page, as far as the screen allows. The top edge stays put and
// only the bottom one moves, so it must run whenever the page or the available room may have
// changed.
void DebugController::PlaceExpand() {
    auto* main = mainContent_.Get();
    auto* viewObject = view_.Get();
    if (!main || !viewObject) return;
    const float chrome = kTitleHeight + kTabBarHeight + 8;
    const float room = RoomLeft(kWindowTop, chrome);
    const float wanted = selectedPanel_ ? static_cast<float>(selectedPanel_->Height()) : 0;
    // A page that wants 600 where 500 are left gets a view of 500. With chrome at 84 + 60 + 8 =
    // 152, the window then spans from -110 down to -762, which is 652 units high.
    const float view = std::min(wanted, room);
    viewObject->GetComponent<DebugWidget>()->height = view;
    main->SetAnchorMin({0, 1});
    main->SetAnchorMax({1, 1});
    main->SetOffsetMin({kSideMargin, -kWindowTop - chrome - view});
    main->SetOffsetMax({-kSideMargin, -kWindowTop});
}

void DebugController::UpdateExpandPanel(Panels panels) {
    panels_ = std::move(panels);
    // Each page is initialized here rather than in the scan, and before its title is read for the
    // tab below.
    for (auto& panel : panels_) panel->OnInitialized();
    auto* bar = TopBar();
    if (!bar) return;
    bar->Clear();
    tabs_.clear();
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        auto* tab = UIFactory::Add(bar, UIFactory::CreateTab());
        const auto title = panels_[i]->Title();
        tab->GetGameObject()->SetName(title);  // what a script's click names
        tab->text = title;
        tab->minWidth = TabWidth(title, tab->fontSize);
        // The index is captured by value, so each tab keeps its own page number after the loop has
        // moved on.
        tab->clicked.Add([this, i] { SelectTab(static_cast<int>(i)); });
        tabs_.emplace_back(tab->GetGameObject());
    }
    bar->Present();
    // With no pages this returns at once, since index 0 is then out of range.
    SelectTab(0);
}

// Leaves the old page before entering the new one: OnDisable, clear the view, place the window,
// OnCreateView, OnEnable. The range check also covers calls made before the scan has delivered any
// page.
void DebugController::SelectTab(int index) {
    if (index == lastSelectedIndex_ || index < 0 || index >= static_cast<int>(panels_.size())) return;
    auto tabs = Tabs();
    // The shown page's tab is the disabled one; the tab being left is enabled again below.
    if (static_cast<std::size_t>(index) < tabs.size()) tabs[static_cast<std::size_t>(index)]->enabled = false;
    if (lastSelectedIndex_ >= 0) {
        if (static_cast<std::size_t>(lastSelectedIndex_) < tabs.size()) {
            tabs[static_cast<std::size_t>(lastSelectedIndex_)]->enabled = true;
        }
        panels_[static_cast<std::size_t>(lastSelectedIndex_)]->OnDisable();
    }
    auto* container = SubPanel();
    auto* view = view_.Get();
    if (!container || !view) return;
    // Clearing waits until the old page's OnDisable has run, so that page still finds its widgets
    // there.
    view->GetComponent<DebugWidget>()->Clear();
    selectedPanel_ = panels_[static_cast<std::size_t>(index)].get();
    // Needs selectedPanel_ already switched, since it reads that page's height, and runs before
    // OnCreateView so the page is built into a view of its final height.
    PlaceExpand();
    selectedPanel_->OnCreateView(container);
    selectedPanel_->OnEnable();
    lastSelectedIndex_ = index;
    // A collapsed window needs no layout now; ExpandPanel does it when the window is shown.
    if (IsExpanded()) Relayout();
}

void DebugController::ExpandPanel() {
    auto* shrink = shrink_.Get();
    auto* expand = expand_.Get();
    if (!shrink || !expand) return;
    shrink->SetActive(false);
    expand->SetActive(true);
    // The room may have changed while the window was hidden, so it is measured again before the
    // layout.
    PlaceExpand();
    Relayout();
    if (expandedOnce_) return;
    // Set before the animation starts, so only the first expansion is animated; later ones appear
    // at once.
    expandedOnce_ = true;
    EnterWithCloseHeld(mainContent_.Get(), CloseButton());
}

void DebugController::ShrinkPanel() {
    if (auto* expand = expand_.Get()) expand->SetActive(false);
    if (auto* shrink = shrink_.Get()) shrink->SetActive(true);
}

void DebugController::OnUpdate() {
    fpsCalculator_.UpdateEvent();
    const int fps = fpsCalculator_.FPS();
    // Text is rewritten only when the number changes. shownFps_ starts at -1, so a first reading
    // of 0 still gets through.
    if (fps == shownFps_) return;
    shownFps_ = fps;
    // Both labels are written whichever face is showing, so the other one is current when it
    // appears.
    if (auto* label = fpsLabel_.Get()) label->SetText(std::to_string(fps));
    if (auto* title = fpsExpandLabel_.Get()) title->SetText(engine::Format("Pryglass [FPS:{0}]", fps));
}

void DebugController::OnDestroy() {
    // The pages must hear OnDisable and OnDestroy before they are freed. If Dismantle already ran,
    // this call does nothing and only the freeing is left.
    Dismantle();
    panels_.clear();
}

void DebugController::Dismantle() {
    if (isDestroy_) return;
    // Set before the pages are called, so a page that calls Dismantle again from its own callback
    // returns at once. The flag also makes PanelScan drop a result that arrives later.
    isDestroy_ = true;
    if (selectedPanel_) selectedPanel_->OnDisable();
    for (auto& panel : panels_) panel->OnDestroy();
    // The pages themselves go with the object: one of them may be running
    // the very click that destroys the box.
    selectedPanel_ = nullptr;
    DebugBoxToolKit::Forget(this);
}

}  // namespace Pryglass
