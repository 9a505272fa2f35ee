/*
 * Exercises the window manager from opening to closing, with small views whose windows write each
 * hook they receive into one shared log. Opening runs the window's own hooks at once, while the
 * view is loaded from a template and bound in a later frame, so tests step frames between the two
 * halves and compare the log on either side. Other tests cover reuse, ordering, failed loads,
 * release of templates, canvas scaling and a root built from a template. The log is global, and
 * tests clear it just before the step they want to look at.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/Graphic.h"  // Selectable.h needs the complete type
#include "engine/ui/Selectable.h"
#include "game/ui/window/WindowComponents.h"
#include "game/ui/window/UIViewWindow.h"
#include "game/ui/UIFixture.h"

using namespace engine;

namespace uitest {

// Hook names in the order they ran, shared by views and windows so that their relative order can
// be checked too.
std::vector<std::string> gLog;

// A view and its nested window, as every screen of the game is written.
class UIPanelView : public UI::UIView {
public:
    void OnBind() override { gLog.push_back("OnBind"); }
    void OnUnbind() override { gLog.push_back("OnUnbind"); }
    void OnButtonClick(const std::string& name) override { gLog.push_back("click " + name); }

    class UIPanel : public UI::UIViewWindow<UIPanelView> {
    protected:
        void OnOpen() override { gLog.push_back("OnOpen"); }
        void OnShow() override { gLog.push_back("OnShow"); }
        void OnViewBound() override { gLog.push_back("OnViewBound"); }
        void OnVisible() override { gLog.push_back("OnVisible"); }
        void OnInvisible() override { gLog.push_back("OnInvisible"); }
        void OnHide() override { gLog.push_back("OnHide"); }
        void OnClose() override { gLog.push_back("OnClose"); }
    };
};

class UIOtherView : public UI::UIView {
public:
    class UIOther : public UI::UIViewWindow<UIOtherView> {};
};

// Its template lacks the view component.
class UIBrokenView : public UI::UIView {
public:
    class UIBroken : public UI::UIViewWindow<UIBrokenView> {};
};

// No template at all.
class UIMissingView : public UI::UIView {
public:
    class UIMissing : public UI::UIViewWindow<UIMissingView> {};
};

}  // namespace uitest

using uitest::gLog;
using UIPanel = uitest::UIPanelView::UIPanel;
using UIOther = uitest::UIOtherView::UIOther;

namespace {

class UIManagerTest : public qmtest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // The log outlives a test, so it has to start empty for the exact comparisons below.
        gLog.clear();
        auto& registry = ComponentRegistry::Instance();
        registry.Register<uitest::UIPanelView>("UIPanelView");
        registry.Register<uitest::UIOtherView>("UIOtherView");
        registry.Register<uitest::UIBrokenView>("UIBrokenView");
        registry.Register<uitest::UIMissingView>("UIMissingView");
        registry.Register<Button>("Button");
        // The button sits under an inactive child on purpose, to show that binding also finds
        // buttons that are not active.
        WriteTemplate("UIPanel", R"({"name": "UIPanel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
            "components": [{"type": "CanvasGroup"}, {"type": "UIPanelView"}],
            "children": [{"name": "Panel", "active": false, "children": [
                {"name": "btn_Close", "components": [{"type": "Button"}]}]}]})");
        WriteTemplate("UIOther", R"({"name": "UIOther", "rect": {}, "components": [{"type": "UIOtherView"}]})");
        // The template loads, but it names no components, so the search for the view fails after
        // the load. UIMissing gets no template at all and fails in the load itself.
        WriteTemplate("UIBroken", R"({"name": "UIBroken", "rect": {}})");
    }

    // Counts what the catalogue still holds; zero after a close means the window gave its template
    // back.
    static int LoadedTemplates() { return static_cast<int>(AssetCatalog::Instance().LoadedAssets().size()); }
};

TEST_F(UIManagerTest, OpenWindowNamesItsContainerAndIsVisibleOnlyOnceItsViewLoads) {
    auto* manager = MakeManager();
    auto panel = manager->OpenWindow<UIPanel>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->ClassName(), "UIPanel");
    EXPECT_EQ(panel->GetViewPath(), "UI/UIPanel");
    ASSERT_NE(panel->WindowObject(), nullptr);
    EXPECT_EQ(panel->WindowObject()->Name(), "UIPanelWindow");
    EXPECT_EQ(panel->WindowObject()->Parent(), manager->GetGameObject());
    EXPECT_TRUE(panel->IsShown());
    EXPECT_FALSE(panel->IsVisible());
    // The view is still loading here, so only the window's own hooks have run.
    EXPECT_EQ(gLog, (std::vector<std::string>{"OnOpen", "OnShow"}));
    EXPECT_EQ(manager->GetWindow<UIPanel>(), panel);

    Step();
    ASSERT_TRUE(panel->IsVisible());
    ASSERT_NE(panel->View(), nullptr);
    EXPECT_EQ(panel->View()->GetGameObject()->Parent(), panel->WindowObject());
    EXPECT_EQ(panel->View()->Window(), panel.get());
    // Visibility is announced before OnViewBound, so code in OnVisible cannot count on work done
    // in OnViewBound.
    EXPECT_EQ(gLog, (std::vector<std::string>{"OnOpen", "OnShow", "OnBind", "OnVisible", "OnViewBound"}));

    // Buttons under the view, inactive ones too, report their names.
    auto* close = panel->View()->GetTransform()->Find("Panel/btn_Close")->GetGameObject();
    // The panel is activated only after binding, so the click below proves that the button was
    // connected while inactive.
    close->Parent()->SetActive(true);
    close->GetComponent<Button>()->Press();
    EXPECT_EQ(gLog.back(), "click btn_Close");

    // The view fades in over 0.3 s.
    auto* group = panel->View()->GetComponent<CanvasGroup>();
    EXPECT_LT(group->Alpha(), 0.2f);
    // 18 frames of a sixtieth of a second make up the 0.3 s of the fade.
    Frames(18);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

TEST_F(UIManagerTest, OpeningAnOpenWindowShowsItAgainAndBringsItToTheFront) {
    auto* manager = MakeManager();
    auto panel = manager->OpenWindow<UIPanel>();
    auto other = manager->OpenWindow<UIOther>();
    Step();
    auto* panelRoot = panel->WindowRoot();
    EXPECT_EQ(panelRoot->GetSiblingIndex(), 0);

    // Open and shown: nothing changes.
    gLog.clear();
    EXPECT_EQ(manager->OpenWindow<UIPanel>(), panel);
    EXPECT_TRUE(gLog.empty());
    // The other window was opened later and lies in front, yet a request for a window already
    // shown does not reorder them.
    EXPECT_EQ(panelRoot->GetSiblingIndex(), 0);

    panel->Hide();
    EXPECT_FALSE(panel->WindowObject()->ActiveSelf());
    EXPECT_EQ(gLog, (std::vector<std::string>{"OnInvisible", "OnHide"}));
    gLog.clear();
    EXPECT_EQ(manager->OpenWindow<UIPanel>(), panel);
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_TRUE(panel->View()->GetGameObject()->ActiveInHierarchy());
    // No OnOpen, OnBind or OnViewBound: a hidden window keeps its view, and showing it again only
    // repeats the show hooks.
    EXPECT_EQ(gLog, (std::vector<std::string>{"OnShow", "OnVisible"}));
    EXPECT_EQ(panelRoot->GetSiblingIndex(), other->WindowRoot()->GetSiblingIndex() + 1);
    EXPECT_EQ(manager->Windows().size(), 2u);
}

TEST_F(UIManagerTest, UpperWindowIsNoneWhenTheNewestIsOfAnotherClass) {
    auto* manager = MakeManager();
    EXPECT_EQ(manager->GetUpperWindow<UIPanel>(), nullptr);
    auto panel = manager->OpenWindow<UIPanel>();
    EXPECT_EQ(manager->GetUpperWindow<UIPanel>(), panel);
    manager->OpenWindow<UIOther>();
    // The panel is still open, but the newest window is a UIOther, and the search does not go on
    // to older windows. Use GetWindow to find a window wherever it lies.
    EXPECT_EQ(manager->GetUpperWindow<UIPanel>(), nullptr);
    EXPECT_NE(manager->GetWindow<UIPanel>(), nullptr);
    manager->CloseWindow<UIOther>();
    EXPECT_EQ(manager->GetUpperWindow<UIPanel>(), panel);
}

TEST_F(UIManagerTest, ClosingBeforeTheViewBindsSkipsTheViewHooksAndFreesTheTemplateOnce) {
    qmtest::LogCapture log;
    auto* manager = MakeManager();
    UI::UIWindow* closed = nullptr;
    manager->OnWindowClosedEvent.Add([&](UI::UIWindow* w) { closed = w; });
    // The returned reference is held on purpose: it lets the closed window be inspected after the
    // manager has dropped it.
    auto panel = manager->OpenWindow<UIPanel>();
    auto* container = panel->WindowObject();
    gLog.clear();

    manager->CloseWindow<UIPanel>();
    // Neither OnInvisible nor OnUnbind runs, since the window never became visible and had no view
    // to unbind.
    EXPECT_EQ(gLog, (std::vector<std::string>{"OnHide", "OnClose"}));
    EXPECT_EQ(closed, panel.get());
    EXPECT_EQ(manager->GetWindow<UIPanel>(), nullptr);
    EXPECT_TRUE(manager->Windows().empty());

    // These frames give the load that was under way time to finish; its result must not reach the
    // closed window or its container.
    Frames(3);
    EXPECT_EQ(gLog, (std::vector<std::string>{"OnHide", "OnClose"}));
    EXPECT_EQ(panel->View(), nullptr);
    EXPECT_EQ(container->ChildCount(), 0);
    EXPECT_EQ(LoadedTemplates(), 0);
    EXPECT_EQ(log.Count(LogType::Warning), 0);  // a second release would warn
    EXPECT_EQ(log.Count(LogType::Error), 0);

    // A closed window is not reused: the next open makes a new one, on the
    // pooled container, and loads the template again.
    auto again = manager->OpenWindow<UIPanel>();
    EXPECT_NE(again, panel);
    EXPECT_EQ(again->WindowObject(), container);
    Step();
    EXPECT_TRUE(again->IsVisible());
    EXPECT_EQ(LoadedTemplates(), 1);
}

TEST_F(UIManagerTest, ClosingABoundWindowUnbindsDestroysTheViewAndReleasesTheTemplate) {
    auto* manager = MakeManager();
    auto panel = manager->OpenWindow<UIPanel>();
    Step();
    Ref<uitest::UIPanelView> view = panel->View();
    gLog.clear();
    panel->Close();
    // The hooks undo the opening from the outside in: the view is still bound during OnInvisible
    // and OnHide, and is gone by OnClose.
    EXPECT_EQ(gLog, (std::vector<std::string>{"OnInvisible", "OnHide", "OnUnbind", "OnClose"}));
    EXPECT_EQ(LoadedTemplates(), 0);
    Step();
    // The reference turns empty once the view is destroyed, which is checked after a frame has
    // passed.
    EXPECT_FALSE(view);
    EXPECT_EQ(gLog.size(), 4u);  // the view's destruction does not unbind again

    // A stale window closes nothing.
    auto again = manager->OpenWindow<UIPanel>();
    // Closing by pointer goes by the window itself, not its class; otherwise this call would close
    // the newer UIPanel.
    manager->CloseWindow(panel.get());
    EXPECT_EQ(manager->GetWindow<UIPanel>(), again);
}

TEST_F(UIManagerTest, AWindowHiddenBeforeItsViewArrivesBindsItHidden) {
    auto* manager = MakeManager();
    auto panel = manager->OpenWindow<UIPanel>();
    panel->Hide();
    gLog.clear();
    Step();
    // Binding goes ahead for a hidden window, but OnVisible waits for the Show below, which then
    // needs no further load.
    EXPECT_EQ(gLog, (std::vector<std::string>{"OnBind", "OnViewBound"}));
    EXPECT_FALSE(panel->IsVisible());
    ASSERT_NE(panel->View(), nullptr);
    EXPECT_FALSE(panel->View()->GetGameObject()->ActiveSelf());
    auto* group = panel->View()->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);  // no fade

    gLog.clear();
    panel->Show();
    EXPECT_EQ(gLog, (std::vector<std::string>{"OnShow", "OnVisible"}));
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_TRUE(panel->View()->GetGameObject()->ActiveInHierarchy());
}

TEST_F(UIManagerTest, LoadFailuresAreLoggedAndLeaveTheWindowOpenWithoutAView) {
    qmtest::LogCapture log;
    auto* manager = MakeManager();
    auto broken = manager->OpenWindow<uitest::UIBrokenView::UIBroken>();
    auto missing = manager->OpenWindow<uitest::UIMissingView::UIMissing>();
    Frames(2);
    EXPECT_TRUE(log.Contains("Load UIBroken's view component:UIBrokenView failed"));
    EXPECT_TRUE(log.Contains("Load uitest::UIMissingView::UIMissing's view resource failed"));
    EXPECT_FALSE(broken->IsVisible());
    EXPECT_FALSE(missing->IsVisible());
    EXPECT_TRUE(broken->IsShown());
    // The template of UIBroken did load, so it must be released even though no view came out of
    // it.
    EXPECT_EQ(LoadedTemplates(), 0);

    // Drops the expected load errors, so that the count below covers only the closing; a template
    // released again there would warn.
    log.Clear();
    manager->CloseWindow(broken.get());
    manager->CloseWindow(missing.get());
    EXPECT_EQ(log.Count(LogType::Warning), 0);
    EXPECT_TRUE(manager->Windows().empty());
}

TEST_F(UIManagerTest, CloseNormalWindowsKeepsLoadingWindows) {
    auto* manager = MakeManager();
    auto panel = manager->OpenWindow<UIPanel>();
    // The type is set after opening, so it is the value at the time of the closing call that
    // decides.
    panel->WindowType = UI::UIWindowType::Loading;
    manager->OpenWindow<UIOther>();
    manager->CloseNormalWindows();
    ASSERT_EQ(manager->Windows().size(), 1u);
    EXPECT_EQ(manager->Windows()[0], panel);
}

struct ScalerCase {
    int width, height;
    bool matchWidth;
};

class UIManagerScalerTest : public UIManagerTest, public ::testing::WithParamInterface<ScalerCase> {};

// The height over the width picks the side: 1920 / 1080 is 1.78 and matches the width, 1800 / 1080
// is 1.67 and matches the height.
TEST_P(UIManagerScalerTest, MatchesWidthFromARatioOf1Point7) {
    auto [width, height, matchWidth] = GetParam();
    auto* manager = MakeManager(width, height);
    auto* scaler = manager->GetComponent<CanvasScaler>();
    EXPECT_EQ(manager->IsAdapterWithWidth(), matchWidth);
    // For the scaler, 0 means matching the width alone and 1 the height alone; nothing in between
    // is used here.
    EXPECT_EQ(scaler->MatchWidthOrHeight(), matchWidth ? 0.0f : 1.0f);
    EXPECT_EQ(scaler->ReferenceResolution(), Vector2(1080, 2135));
    EXPECT_EQ(scaler->UiScaleMode(), CanvasScaler::ScaleMode::ScaleWithScreenSize);
}

INSTANTIATE_TEST_SUITE_P(Screens, UIManagerScalerTest,
                         ::testing::Values(ScalerCase{1080, 1920, true}, ScalerCase{1080, 1800, false},
                                           ScalerCase{1080, 2340, true}, ScalerCase{1536, 2048, false}));

TEST_F(UIManagerTest, MeasuresResolutionSafeAreaAndTopStripBeforeCanvasesDraw) {
    auto* manager = MakeManager(540, 1000);  // ratio 1.85: matches width, scale 0.5
    Screen::SetSafeArea({0, 20, 540, 900});
    // The manager measures during the frame, so the new safe area shows up in its values only
    // after a step.
    Step();
    EXPECT_FLOAT_EQ(canvas_->ScaleFactor(), 0.5f);
    EXPECT_EQ(manager->Resolution(), Vector2(1080, 2000));
    EXPECT_EQ(manager->SafeArea(), Rect(0, 40, 1080, 1800));
    // The safe area ends at 20 + 900 = 920 of 1000 pixels; the 80 above it are 160 units at scale
    // 0.5. The 20 at the bottom do not count.
    EXPECT_FLOAT_EQ(manager->TopSafeDist(), 160.0f);
}

TEST_F(UIManagerTest, EnableInputStoresTheSwitch) {
    auto* manager = MakeManager();
    EXPECT_TRUE(manager->IsInputEnabled());
    manager->EnableInput(false);
    EXPECT_FALSE(manager->IsInputEnabled());
}

}  // namespace

namespace {

TEST_F(UIManagerTest, ATemplateCanCarryTheUIRootWithItsReferences) {
    // The component types named in the template must be registered before Instantiate meets them.
    RegisterWindowComponents();
    auto* root = Instantiate(nlohmann::json::parse(R"({"name": "UIRoot", "rect": {},
        "components": [{"type": "Canvas"}, {"type": "CanvasScaler"},
                       {"type": "UIManager", "UIRoot": "Windows", "UICamera": "UICamera", "UIRootCanvas": ""}],
        "children": [{"name": "Windows", "rect": {}}, {"name": "UICamera", "transform": {}, "components": [{"type": "Camera"}]}]})"));
    // There is no MakeManager here: instantiating the component is what sets the instance.
    auto* manager = UI::UIManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->UIRoot()->GetGameObject()->Name(), "Windows");
    EXPECT_EQ(manager->UICamera(), root->GetTransform()->Find("UICamera")->GetComponent<Camera>());
    EXPECT_EQ(manager->UIRootCanvas(), root->GetComponent<Canvas>());
    // The template gives the scaler no resolution, so this one comes from the manager.
    EXPECT_EQ(root->GetComponent<CanvasScaler>()->ReferenceResolution(), Vector2(1080, 2135));
}

}  // namespace

namespace {

TEST_F(UIManagerTest, AGatedButtonOfAViewReachesTheViewAtMostOnceInHalfASecond) {
    // Replaces the template from SetUp; this has to happen before the window is opened and loads
    // it.
    WriteTemplate("UIPanel", R"({"name": "UIPanel", "rect": {}, "components": [{"type": "UIPanelView"}],
        "children": [{"name": "btn_Play", "components": [{"type": "Button"}, {"type": "IntervalButtonComponent"}]}]})");
    auto* manager = MakeManager();
    auto panel = manager->OpenWindow<UIPanel>();
    // One long frame loads the view and also puts more than the half second of the gate before the
    // first press.
    Step(0.6);
    ASSERT_TRUE(panel->IsVisible());
    auto* button = panel->View()->GetTransform()->Find("btn_Play")->GetComponent<Button>();
    gLog.clear();
    button->Press();
    // Only 0.3 s after the accepted press, the gate is still closed and the second press is
    // dropped.
    Step(0.3);
    button->Press();
    EXPECT_EQ(gLog, (std::vector<std::string>{"click btn_Play"}));
}

}  // namespace
