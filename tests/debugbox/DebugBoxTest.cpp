/*
 * Exercises the debug box from outside: starting it, the background scan that turns registered
 * page types into tabs, single windows, dialogs and the availability check. Probe pages append
 * their hook calls to one shared list, so tests can compare exact sequences. Page registrations,
 * the toolkit's layers and the hook list are static, which is why the fixture resets them before
 * each test. A test registers its pages before starting the box, lets the scan settle before
 * reading tabs, and waits out the enter animation before pressing a close button.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "debugbox/DebugBox.h"
#include "debugbox/DebugController.h"
#include "debugbox/DebugInjectorAttribute.h"
#include "debugbox/DraggerPanel.h"
#include "debugbox/LogCache.h"
#include "debugbox/MessageController.h"
#include "debugbox/UIFactory.h"
#include "debugbox/WindowController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/tasks/BackgroundWork.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/PlayerFixture.h"

using namespace Pryglass;
using Box::DebugWidget;

namespace {

// What the probe pages were asked, in order: "Title:Hook".
std::vector<std::string>& Hooks() {
    // One list for the whole process, shared by every Probe type; SetUp clears it, and some tests
    // clear it again midway to look at one phase alone.
    static std::vector<std::string> hooks;
    return hooks;
}

// Each pair of arguments makes a distinct type, so one template can be registered several times
// with different priorities and titles; Probe<5, 'A'> is titled ProbeA.
template <int P, char Name>
class Probe : public Box::IUIDebugPanel {
public:
    std::string Title() const override { return std::string("Probe") + Name; }
    int Priority() const override { return P; }
    int Height() const override { return 300; }
    void OnInitialized() override { Hooks().push_back(Title() + ":OnInitialized"); }
    void OnEnable() override { Hooks().push_back(Title() + ":OnEnable"); }
    // The label gives the page one child, so tests can count children to tell whether its view is
    // in place.
    void OnCreateView(engine::RectTransform* parent) override {
        Hooks().push_back(Title() + ":OnCreateView");
        Box::UIFactory::Add(parent, Box::UIFactory::CreateLabel())->text = Title();
    }
    void OnDisable() override { Hooks().push_back(Title() + ":OnDisable"); }
    void OnDestroy() override { Hooks().push_back(Title() + ":OnDestroy"); }
};
using Low = Probe<1, 'L'>;
using HighA = Probe<5, 'A'>;
using HighB = Probe<5, 'B'>;
using Top = Probe<9, 'T'>;

// A page that builds its view ahead of its tab, as the settings pages do.
template <int P, char Name>
class AsidePage : public Probe<P, Name> {
public:
    // The page destroys its own view; the check covers a page without one, such as a page that was
    // not initialised.
    ~AsidePage() override {
        if (auto* view = view_.Get()) engine::Object::Destroy(view->GetGameObject());
    }
    // Replaces the probe's hook, so this page leaves no OnInitialized entry in Hooks(), and
    // likewise none for OnCreateView.
    void OnInitialized() override {
        view_ = Box::UIFactory::CreateAside(DebugWidget::Kind::Element, std::string("Aside") + Name);
        Box::UIFactory::Add(view_.Get(), Box::UIFactory::CreateLabel())->text = this->Title();
    }
    void OnCreateView(engine::RectTransform* parent) override {
        if (auto* view = view_.Get()) Box::UIFactory::Add(parent, view);
    }

private:
    engine::Ref<DebugWidget> view_;
};

class Throwing : public Low {
public:
    // Fails in the constructor, before any hook can run, so the error arises while the page is
    // being created.
    Throwing() { throw std::runtime_error("no page today"); }
};

class DebugBoxTest : public qmtest::PlayerTest {
protected:
    // The statics are reset after the player is up. Passing nullptr removes a check left by an
    // earlier test, which would otherwise decide whether the box may open.
    void SetUp() override {
        PlayerTest::SetUp();
        Annotation::DebugInjectorAttribute::Reset();
        DebugBoxToolKit::Reset();
        DebugBox::SetAvailability(nullptr);
        Hooks().clear();
    }
    // The screen size is reset as well because one test turns the screen, which would change the
    // layout for those after it.
    void TearDown() override {
        DebugBoxToolKit::Reset();
        Annotation::DebugInjectorAttribute::Reset();
        engine::Screen::Reset();
        PlayerTest::TearDown();
    }
    // Runs frames until the scan's result is back (it runs on a worker).
    DebugController* RunAndScan() {
        DebugBox::Run();
        Settle();
        return DebugBoxToolKit::Debugger();
    }
    // Waiting for the worker is not enough: its result is handed to the main thread, which picks
    // it up in one of the frames run here.
    void Settle() {
        engine::SettleBackgroundWork();
        Frames(3);
    }
    // Stands for a tap by refusing what a user couldn't reach: a null object, one without a
    // button, a button that is not interactable or an object not active in the hierarchy. A false
    // result means nothing was pressed.
    static bool Press(engine::GameObject* object) {
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (!button || !button->IsInteractable() || !object->ActiveInHierarchy()) return false;
        button->Press();
        return true;
    }
    static std::vector<std::string> TabTitles(const DebugController& box) {
        std::vector<std::string> titles;
        for (auto* tab : box.Tabs()) titles.push_back(tab->GetGameObject()->Name());
        return titles;
    }
};

TEST_F(DebugBoxTest, RunTwiceMakesOneBoxAndMovesItsButton) {
    DebugBox::Run();
    auto* box = DebugBoxToolKit::Debugger();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetGameObject()->Name(), "Pryglass");
    EXPECT_TRUE(box->GetGameObject()->GetTransform()->Root()->GetGameObject()->IsPersistent())
        << "kept across scene loads";
    const auto before = box->Shrink()->GetRectTransform()->AnchoredPosition();
    // The offset is added to where the button already is, with y counted downwards: -40 lowers x
    // by 40, and 100 lowers the anchored y by 100.
    DebugBox::Run({-40, 100});
    EXPECT_EQ(DebugBoxToolKit::Debugger(), box);
    EXPECT_EQ(DebugBoxToolKit::BoxLayer()->GetGameObject()->ChildCount(), 1);
    const auto after = box->Shrink()->GetRectTransform()->AnchoredPosition();
    EXPECT_EQ(after.x, before.x - 40);
    EXPECT_EQ(after.y, before.y - 100) << "down the screen";
    EXPECT_TRUE(box->Shrink()->ActiveSelf());
    EXPECT_FALSE(box->Expand()->ActiveSelf()) << "collapsed until tapped";
}

TEST_F(DebugBoxTest, TheFrameRateReadsZeroForASecondThenSixty) {
    DebugBox::Run();
    auto* box = DebugBoxToolKit::Debugger();
    // The reading is published once a full second has passed. At 60 frames a second, 30 frames are
    // half a second and still read 0; 31 more make 61 and pass the mark.
    Frames(30);
    EXPECT_EQ(box->FpsExpandLabel()->GetText(), "Pryglass [FPS:0]");
    EXPECT_EQ(box->FpsLabel()->GetText(), "0");
    Frames(31);
    EXPECT_EQ(box->FpsExpandLabel()->GetText(), "Pryglass [FPS:60]");
    EXPECT_EQ(box->FpsLabel()->GetText(), "60");
    // 20 frames of 1/30 s are about 0.67 s, so the old 60 stays; 15 more bring it to about 1.17 s
    // and the reading falls to 30.
    Frames(20, 1.0 / 30);  // slower frames show only once the next second is full
    EXPECT_EQ(box->Fps().FPS(), 60);
    Frames(15, 1.0 / 30);
    EXPECT_EQ(box->Fps().FPS(), 30);
}

TEST_F(DebugBoxTest, ATapExpandsADragMovesAndCloseCollapsesKeepingThePage) {
    Annotation::DebugInjectorAttribute::Register<Low>();
    auto* box = RunAndScan();
    ASSERT_NE(box, nullptr);
    auto* shrink = box->Shrink();

    // A drag: the button moves, the box stays collapsed.
    auto* dragger = shrink->GetComponent<DraggerPanel>();
    ASSERT_NE(dragger, nullptr);
    engine::PointerEventData drag;
    // Starts as a possible tap, so the check after the drag shows that dragging cleared it.
    drag.eligibleForClick = true;
    drag.delta = {20, -10};
    const auto start = shrink->GetRectTransform()->AnchoredPosition();
    dragger->OnBeginDrag(drag);
    dragger->OnDrag(drag);
    dragger->OnEndDrag(drag);
    EXPECT_FALSE(drag.eligibleForClick) << "the release is no tap";
    EXPECT_NE(shrink->GetRectTransform()->AnchoredPosition().x, start.x);
    EXPECT_FALSE(box->IsExpanded());

    ASSERT_TRUE(Press(shrink));
    EXPECT_TRUE(box->IsExpanded());
    EXPECT_FALSE(shrink->ActiveSelf());
    EXPECT_FALSE(box->CloseButton()->enabled) << "while the enter animation plays";
    // The animation takes half a second, or 30 frames: after 20 the button is still off, after 32
    // it is on.
    Frames(20);
    EXPECT_FALSE(box->CloseButton()->enabled);
    Frames(12);
    EXPECT_TRUE(box->CloseButton()->enabled) << "five steps of 100 ms";
    EXPECT_EQ(box->Expand()->GetTransform()->FindDeep("MainContent")->LocalScale().x, 1.0f);

    Step();  // the button's look follows its state once a frame
    ASSERT_TRUE(Press(box->CloseButton()->GetGameObject()));
    EXPECT_FALSE(box->IsExpanded());
    EXPECT_TRUE(shrink->ActiveSelf());
    EXPECT_EQ(box->SelectedPanel(), box->DebugPanels()[0].get()) << "the page stays";
    EXPECT_EQ(box->SubPanel()->GetGameObject()->ChildCount(), 1) << "and its view";

    ASSERT_TRUE(Press(shrink));
    EXPECT_TRUE(box->CloseButton()->enabled) << "the animation plays on the first expansion only";
    DebugBox::BackDebugWindow();
    EXPECT_FALSE(box->IsExpanded());
    EXPECT_TRUE(DebugBox::IsRunning()) << "back collapses, the box stays";
}

TEST_F(DebugBoxTest, ALandscapeScreenGetsANarrowRootOnTheLandscapeReference) {
    engine::Screen::SetSize(2135, 1080);
    DebugBox::Run();
    auto* box = DebugBoxToolKit::Debugger();
    EXPECT_EQ(box->LastScreenOrientation(), DebugBridge::ScreenOrientation::Landscape);
    auto* scaler = DebugBoxToolKit::Overlay()->GetGameObject()->GetComponent<engine::CanvasScaler>();
    EXPECT_EQ(scaler->ReferenceResolution(), (engine::Vector2{960, 540})) << "1920 x 1080 at the box's half size";
    auto* root = box->Document();
    // 1080 * 10 / 9 is 1200, then scaled by the box's factor; the width is read as the distance
    // between the two offsets.
    EXPECT_FLOAT_EQ(root->OffsetMax().x - root->OffsetMin().x, 1080.0f * 10 / 9 * DebugBridge::kBoxScale);

    // Turning the screen takes effect on the next frame. In portrait the reference is half the
    // screen, 540 by 1067.5, and the root's upper anchor goes to the corner.
    engine::Screen::SetSize(1080, 2135);
    Step();
    EXPECT_EQ(box->LastScreenOrientation(), DebugBridge::ScreenOrientation::Portrait);
    EXPECT_EQ(scaler->ReferenceResolution(), (engine::Vector2{540, 1067.5f}));
    EXPECT_EQ(root->AnchorMax(), (engine::Vector2{1, 1}));
}

TEST_F(DebugBoxTest, TheScanMakesATabPerMarkedPageHighestPriorityFirst) {
    // Priorities arrive as 1, 5, 9, 5 and the tabs come out as 9, 5, 5, 1, with A before B because
    // it was registered first.
    Annotation::DebugInjectorAttribute::Register<Low>();
    Annotation::DebugInjectorAttribute::Register<HighA>();
    Annotation::DebugInjectorAttribute::Register<Top>();
    Annotation::DebugInjectorAttribute::Register<HighB>();
    auto* box = RunAndScan();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TabTitles(*box), (std::vector<std::string>{"ProbeT", "ProbeA", "ProbeB", "ProbeL"}))
        << "ties in marking order; an unmarked page is absent";
    // All pages are initialised before the first one's view is created, and the others get no view
    // until their tab is chosen.
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"ProbeT:OnInitialized", "ProbeA:OnInitialized",
                                                 "ProbeB:OnInitialized", "ProbeL:OnInitialized",
                                                 "ProbeT:OnCreateView", "ProbeT:OnEnable"}));
    EXPECT_EQ(box->LastSelectedIndex(), 0);
    EXPECT_FALSE(box->Tabs()[0]->enabled) << "the shown tab is disabled";

    Hooks().clear();
    box->SelectTab(0);
    EXPECT_TRUE(Hooks().empty()) << "reselecting changes nothing";
    box->ExpandPanel();
    // Tab 2 is ProbeB. The shown page is disabled before the new one builds its view, and the new
    // one is enabled last.
    ASSERT_TRUE(Press(box->Tabs()[2]->GetGameObject()));
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"ProbeT:OnDisable", "ProbeB:OnCreateView", "ProbeB:OnEnable"}));
    EXPECT_TRUE(box->Tabs()[0]->enabled);
    EXPECT_FALSE(box->Tabs()[2]->enabled);
    EXPECT_EQ(box->SubPanel()->GetGameObject()->ChildCount(), 1) << "the old view went";

    Hooks().clear();
    // Closing disables the page on show, then destroys all four in tab order.
    DebugBox::CloseDebugWindow();
    EXPECT_FALSE(DebugBox::IsRunning());
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"ProbeB:OnDisable", "ProbeT:OnDestroy", "ProbeA:OnDestroy",
                                                 "ProbeB:OnDestroy", "ProbeL:OnDestroy"}));
    Step();
    EXPECT_EQ(DebugBoxToolKit::BoxLayer()->GetGameObject()->ChildCount(), 0);
}

TEST_F(DebugBoxTest, AViewBuiltAheadOfItsTabStaysAsideUntilShown) {
    // Aside, it is neither laid out nor presented each frame.
    Annotation::DebugInjectorAttribute::Register<AsidePage<5, 'A'>>();
    Annotation::DebugInjectorAttribute::Register<AsidePage<1, 'B'>>();
    auto* box = RunAndScan();
    ASSERT_NE(box, nullptr);
    auto* canvas = DebugBoxToolKit::Overlay()->GetGameObject();
    auto active = [] {
        std::vector<std::string> names;
        for (auto* w : engine::Scene::Instance().FindObjectsOfType<DebugWidget>()) {
            names.push_back(w->GetTransform()->Root()->GetGameObject()->Name() + "/" + w->GetGameObject()->Name());
        }
        return names;
    };
    // rfind with position 0 tests for a prefix. A view kept aside that turned up in this list
    // would have another root and fail here.
    for (const auto& name : active()) EXPECT_EQ(name.rfind(canvas->Name() + "/", 0), 0u) << name;
    box->ExpandPanel();
    ASSERT_TRUE(Press(box->Tabs()[1]->GetGameObject()));
    Frames(1);
    const auto shown = active();
    EXPECT_NE(std::find(shown.begin(), shown.end(), canvas->Name() + "/AsideB"), shown.end()) << "placed, it shows";
}

TEST_F(DebugBoxTest, ABoxGoneBeforeTheScanEndsDropsItsResult) {
    Annotation::DebugInjectorAttribute::Register<Low>();
    DebugBox::Run();
    // No frame or wait comes between the two calls, so the scan's result finds no box to fill, and
    // Settle must not bring one back.
    DebugBox::CloseDebugWindow();
    Settle();
    EXPECT_TRUE(Hooks().empty()) << "no page was initialised";
    EXPECT_EQ(DebugBoxToolKit::Debugger(), nullptr);
}

TEST_F(DebugBoxTest, AThrowingPageIsLoggedOnceAndLeavesTheBoxWithoutTabs) {
    // ProbeA can be created, yet one failing page discards the whole scan, so no tab is made for
    // it either.
    Annotation::DebugInjectorAttribute::Register<HighA>();
    Annotation::DebugInjectorAttribute::Register<Throwing>();
    qmtest::LogCapture log;
    auto* box = RunAndScan();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 1);
    EXPECT_TRUE(log.Contains("no page today"));
    EXPECT_TRUE(box->Tabs().empty());
    EXPECT_TRUE(box->DebugPanels().empty());
    Frames(5);
    EXPECT_TRUE(DebugBox::IsRunning()) << "frames go on";
}

TEST_F(DebugBoxTest, SingleWindowsShowTheirPageAboveTheBoxAndScrollWithinTheScreen) {
    DebugBox::Run();
    ASSERT_TRUE(DebugBox::OpenUIPanel<Top>());
    ASSERT_TRUE(DebugBox::OpenUIPanel<Top>()) << "each call opens a new window";
    auto windows = DebugBoxToolKit::Windows();
    ASSERT_EQ(windows.size(), 2u);
    auto* window = windows[0];
    EXPECT_EQ(window->GetGameObject()->Name(), "ProbeT");
    EXPECT_EQ(window->TitleElement()->GetText(), "ProbeT");
    EXPECT_GT(DebugBoxToolKit::WindowLayer()->GetSiblingIndex(), DebugBoxToolKit::BoxLayer()->GetSiblingIndex());
    // Tabs go the other way round, with the view created before OnEnable, so a page must cope with
    // both orders.
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"ProbeT:OnInitialized", "ProbeT:OnEnable", "ProbeT:OnCreateView",
                                                 "ProbeT:OnInitialized", "ProbeT:OnEnable",
                                                 "ProbeT:OnCreateView"}))
        << "enabled before the view is built";
    for (const char* name : {"Title", "Close", "MainContent", "SubContainer"}) {
        EXPECT_NE(window->GetTransform()->FindDeep(name), nullptr) << name;
    }
    EXPECT_FALSE(window->CloseButton()->enabled) << "during the enter animation";
    Frames(40);
    ASSERT_TRUE(window->CloseButton()->enabled);
    Hooks().clear();
    // Only the first window's page gets its closing hooks; the second window keeps its own page
    // and stays open.
    ASSERT_TRUE(Press(window->CloseButton()->GetGameObject()));
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"ProbeT:OnDisable", "ProbeT:OnDestroy"}));
    EXPECT_EQ(DebugBoxToolKit::Windows().size(), 1u);
    EXPECT_EQ(window->SubPanel(), nullptr);
}

// A page that records nothing, for tests concerned with the window or its refusal and not with
// hook order.
class FlatPanel : public Box::IUIDebugPanel {
public:
    std::string Title() const override { return "Empty"; }
    int Priority() const override { return 0; }
    int Height() const override { return 100; }
    void OnInitialized() override {}
    void OnEnable() override {}
    void OnCreateView(engine::RectTransform*) override {}
    void OnDisable() override {}
    void OnDestroy() override {}
};

TEST_F(DebugBoxTest, DialogsAlertWithOneOkThatClosesIt) {
    ASSERT_TRUE(DebugBox::OpenUIPanel<FlatPanel>());
    DebugBox::Alert("x", MessageType::Info);
    auto dialogs = DebugBoxToolKit::Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    auto* dialog = dialogs[0];
    EXPECT_EQ(dialog->GetGameObject()->Name(), "AlertDialog");
    EXPECT_GT(DebugBoxToolKit::DialogLayer()->GetSiblingIndex(), DebugBoxToolKit::WindowLayer()->GetSiblingIndex())
        << "above every window";
    EXPECT_EQ(dialog->TitleElement()->GetText(), "提示");
    auto* content = dialog->SubContainer();
    auto* message = content->FindDeep("Message")->GetComponent<DebugWidget>();
    EXPECT_EQ(message->text, "x");
    // A lone button sits directly in the content; with two, a Menus container holds them, as the
    // next test shows.
    auto* ok = content->FindDeep("确定");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->Parent(), content) << "one button, the dialog's full width";
    EXPECT_EQ(DebugBoxToolKit::Alerts().back().message, "x");
    ASSERT_TRUE(Press(ok->GetGameObject()));
    EXPECT_TRUE(DebugBoxToolKit::Dialogs().empty());
    EXPECT_EQ(DebugBoxToolKit::Windows().size(), 1u) << "the window under it stays";
}

TEST_F(DebugBoxTest, DialogTitlesButtonsAndClosing) {
    // The yellow has 235/255 and 4/255 as its green and blue parts, written out as floats because
    // the colours are compared exactly.
    const struct {
        MessageType type;
        const char* title;
        engine::Color color;
    } kinds[] = {
        {MessageType::Warning, "警告！！！", {1, 0.92156863f, 0.015686275f, 1}},
        {MessageType::Error, "错误！！！", {1, 0, 0, 1}},
        {MessageType::None, "", {1, 1, 1, 1}},
    };
    for (const auto& kind : kinds) {
        DebugBox::Alert("careful", kind.type);
        // Earlier dialogs are still open, so the one just made is the last.
        auto* dialog = DebugBoxToolKit::Dialogs().back();
        EXPECT_EQ(dialog->TitleElement()->GetText(), kind.title);
        EXPECT_EQ(dialog->TitleElement()->GetColor(), kind.color) << kind.title;
    }
    // Drops the three dialogs from the loop so that index 0 below is the next one shown.
    DebugBoxToolKit::Reset();

    int later = 0;
    // The callback is handed its own slice, which lets the button close it; the later entry counts
    // presses and closes nothing.
    auto slice = std::make_shared<MessageSlice>(MessageType::Info, "sure?", "", [](MessageSlice& s) { s.Close(); });
    slice->AddMenu("later", [&] { ++later; });
    DebugBox::Message(slice);
    // Showing the same slice twice opens two dialogs that share it, so one Close takes both away.
    DebugBox::Message(slice);
    auto* dialog = DebugBoxToolKit::Dialogs()[0];
    auto* menus = dialog->SubContainer()->FindDeep("Menus");
    ASSERT_NE(menus, nullptr);
    ASSERT_EQ(menus->GetGameObject()->ChildCount(), 2);
    EXPECT_EQ(menus->GetGameObject()->GetChild(0)->Name(), "确定");
    EXPECT_EQ(menus->GetGameObject()->GetChild(1)->Name(), "later");
    ASSERT_TRUE(Press(menus->GetGameObject()->GetChild(1)));
    EXPECT_EQ(later, 1);
    EXPECT_EQ(DebugBoxToolKit::Dialogs().size(), 2u) << "a press does not close by itself";
    ASSERT_TRUE(Press(menus->GetGameObject()->GetChild(0)));
    EXPECT_TRUE(DebugBoxToolKit::Dialogs().empty()) << "Close closes every showing";

    DebugBox::Message(nullptr);
    dialog = DebugBoxToolKit::Dialogs()[0];
    EXPECT_EQ(dialog->SubContainer()->FindDeep("Message")->GetComponent<DebugWidget>()->text, "无提示消息");
    EXPECT_EQ(dialog->SubContainer()->FindDeep("确定"), nullptr) << "no buttons";

    // An unknown type throws before the page is attached; the window stays,
    // empty, and its close button closes it.
    auto odd = std::make_shared<MessageSlice>(static_cast<MessageType>(7), "?", "", std::function<void()>{});
    try {
        DebugBox::Message(odd);
        ADD_FAILURE() << "an unknown type throws";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Type");
    }
    // Two are open: the one from the null slice, still there, and the half-built one at index 1.
    ASSERT_EQ(DebugBoxToolKit::Dialogs().size(), 2u);
    auto* empty = DebugBoxToolKit::Dialogs()[1];
    EXPECT_EQ(empty->SubContainer()->GetGameObject()->ChildCount(), 0);
    Frames(40);
    ASSERT_TRUE(Press(empty->CloseButton()->GetGameObject()));
    EXPECT_EQ(DebugBoxToolKit::Dialogs().size(), 1u);
}

TEST_F(DebugBoxTest, AlertsKeepTheNewestHundred) {
    // Of 0 to 129 the first 30 are dropped, leaving 30 at the front and 129 at the back.
    for (int i = 0; i < 130; ++i) DebugBoxToolKit::Alert(std::to_string(i), MessageType::Info);
    ASSERT_EQ(DebugBoxToolKit::Alerts().size(), 100u);
    EXPECT_EQ(DebugBoxToolKit::Alerts().front().message, "30");
    EXPECT_EQ(DebugBoxToolKit::Alerts().back().message, "129");
}

TEST_F(DebugBoxTest, WithoutAvailabilityEveryDoorRefuses) {
    // From here each opening call is turned away with one log line: Run, OpenUIPanel, Alert,
    // Message and SetLogCache make the five counted below.
    DebugBox::SetAvailability([] { return false; });
    qmtest::LogCapture log;
    DebugBox::Run();
    EXPECT_FALSE(DebugBox::OpenUIPanel<FlatPanel>());
    DebugBox::Alert("x", MessageType::Info);
    DebugBox::Message(std::make_shared<MessageSlice>(MessageType::Info, "x", "", std::function<void()>{}));
    DebugBox::SetLogCache(true, 10);
    EXPECT_FALSE(DebugBox::IsRunning());
    EXPECT_TRUE(DebugBoxToolKit::Windows().empty());
    EXPECT_TRUE(DebugBoxToolKit::Dialogs().empty());
    EXPECT_TRUE(DebugBoxToolKit::Alerts().empty());
    EXPECT_FALSE(Box::LogCache::IsEnable());
    int refusals = 0;
    for (const auto& line : log.Lines()) refusals += line.text.find("refused") != std::string::npos;
    EXPECT_EQ(refusals, 5) << "one line each";
    DebugBox::SetLogCache(false, 0);  // switching off is always allowed
    // The new check counts from the next call; a window opens although the box was not started.
    DebugBox::SetAvailability([] { return true; });
    EXPECT_TRUE(DebugBox::OpenUIPanel<FlatPanel>());
}

}  // namespace
