/*
 * Checks the windows of the immediate-mode box, without pixels: the host's pass runner is replaced
 * so that each pass goes into a recording GUI. A press on a recorded control is taken by the next
 * pass, and its result is drawn in that pass or in the one after, which is why many steps come in
 * pairs. Template pages write their lifecycle hooks to one shared list, so the order of calls can
 * be compared. Host, page registry, hook list and screen are shared state that the fixture resets.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "debugbox/DebugBox.h"
#include "debugbox/DebugBoxToolKit.h"
#include "debugbox/DebugInjectorAttribute.h"
#include "debugbox/RecordingGui.h"
#include "debugbox/legacy/AlertWindow.h"
#include "debugbox/legacy/DebugWindow.h"
#include "debugbox/legacy/ObsoleteDebugBox.h"
#include "debugbox/legacy/SingleWindow.h"
#include "engine/scene/Screen.h"
#include "engine/tasks/BackgroundWork.h"
#include "support/PlayerFixture.h"

using namespace Pryglass;
using Box::DebugWindow;
using Box::ObsoleteDebugBox;
using Gui = Box::RecordingGui;

namespace {

// The list is a function-local static, so it exists from its first use on, and the pages of all
// instances write to the same one.
std::vector<std::string>& Hooks() {
    static std::vector<std::string> hooks;
    return hooks;
}

// The number sets both priority and height, and the letter makes the title: Page<6, 'A'> is
// "PageA" with priority 6 and height 206. Distinct arguments also give distinct types, which the
// registry and the single windows tell apart.
template <int P, char Name>
class Page : public Box::IDebugPanel {
public:
    std::string Title() const override { return std::string("Page") + Name; }
    int Priority() const override { return P; }
    int Height() const override { return 200 + P; }
    bool InterceptTouchEvent() const override { return true; }
    void OnInitialized() override { Hooks().push_back(Title() + ":OnInitialized"); }
    void OnEnable() override { Hooks().push_back(Title() + ":OnEnable"); }
    void OnDraw() override { Box::DebugGui::Label(Title() + " body"); }
    void OnDisable() override { Hooks().push_back(Title() + ":OnDisable"); }
    void OnDestroy() override { Hooks().push_back(Title() + ":OnDestroy"); }
};
using PageA = Page<6, 'A'>;
using PageB = Page<5, 'B'>;
using PageC = Page<4, 'C'>;
using PageD = Page<3, 'D'>;
using PageE = Page<2, 'E'>;
using PageF = Page<1, 'F'>;

class Unmakeable : public PageF {
public:
    // The base part is built before this throws, so the type can be registered like any page but
    // creating it fails.
    Unmakeable() { throw std::runtime_error("no page today"); }
};

class LegacyBoxTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Annotation::DebugInjectorAttribute::Reset();
        DebugBoxToolKit::Reset();
        DebugBox::SetAvailability(nullptr);
        // Hooks that the last test's teardown wrote would otherwise be at the head of this test's
        // list.
        Hooks().clear();
    }
    void TearDown() override {
        DebugBoxToolKit::Reset();
        Annotation::DebugInjectorAttribute::Reset();
        engine::Screen::Reset();
        PlayerTest::TearDown();
    }
    // The host, drawing through the recording back end.
    ObsoleteDebugBox* Host() {
        auto* host = ObsoleteDebugBox::GetOrCreateDebugBox();
        // The runner holds this and draws into the fixture's gui, so it must not run once the
        // fixture is gone.
        host->SetPassRunner([this](const std::function<void()>& draw) { gui.Pass(draw); });
        return host;
    }
    DebugWindow* RunAndScan() {
        // The host gets its recording runner before RunLegacy opens the window, so the window's
        // first pass is already recorded.
        auto* host = Host();
        DebugBox::RunLegacy();
        engine::SettleBackgroundWork();
        // The scan's result comes back to this thread in a frame, so frames are run after the
        // background work has ended.
        Frames(3);
        return host->FindWindow<DebugWindow>();
    }
    // Presses the control and runs the frame whose pass takes it.
    bool Tap(Gui::Kind kind, const std::string& text) {
        // Looks in the controls of the last recorded pass, so a control that has not been drawn
        // yet can't be tapped.
        const auto index = gui.Find(kind, text);
        if (!index) return false;
        gui.Press(*index);
        Step();
        return true;
    }
    const Gui::Control* Window(int id) const {
        for (const auto& c : gui.Controls()) {
            // The pointer goes into the recorded controls, so use it before another pass records
            // new ones.
            if (c.kind == Gui::Kind::BeginWindow && c.window.id == id) return &c;
        }
        return nullptr;
    }

    Gui gui;
};

// Needs no player: the transform is worked out from the size alone.
TEST(LegacyBoxTransform, PortraitScalesByTheWidthLandscapeByTheHeight) {
    const auto portrait = ObsoleteDebugBox::ComputeTransform({1080, 1920});
    // 1060 is the width of 1080 less 20, so the scale is about 2.208. The 960 high layout then
    // takes 2120 pixels, and the y offset is 0.5 * (1920 - 2120) = -100, so it runs past the
    // screen equally at top and bottom.
    EXPECT_FLOAT_EQ(portrait.scale, 1060.0f / 480);
    EXPECT_FLOAT_EQ(portrait.offset.x, 0);
    EXPECT_FLOAT_EQ(portrait.offset.y, 0.5f * (1920 - 960 * portrait.scale));

    const auto landscape = ObsoleteDebugBox::ComputeTransform({1920, 1080});
    // The scale is 1.125, so the layout is 540 wide and is centred at x = (1920 - 540) / 2 = 690.
    EXPECT_FLOAT_EQ(landscape.scale, 1080.0f / 960);
    EXPECT_FLOAT_EQ(landscape.offset.x, (1920 - 480 * landscape.scale) / 2);
    EXPECT_FLOAT_EQ(landscape.offset.y, 0);
}

TEST_F(LegacyBoxTest, ExpandedWhileScanningItWaitsAndAFailedScanSaysSo) {
    Annotation::DebugInjectorAttribute::Register<PageA>();
    auto* host = Host();
    DebugBox::RunLegacy();
    auto* window = host->FindWindow<DebugWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->State(), Box::InitializeState::Initializing);
    // Asks for the first page before any page exists. The window has to remember this and select
    // the page once the scan is done.
    window->OpenDebugPanel(0);
    host->RunPass();  // before the scan's result can come back on this thread
    EXPECT_TRUE(gui.Find(Gui::Kind::Label, "请等待..."));
    engine::SettleBackgroundWork();
    Frames(3);
    EXPECT_EQ(window->State(), Box::InitializeState::Completed);
    EXPECT_EQ(window->Selected(), window->DebugPanels()[0].get()) << "expanded meanwhile: the first page shows";
    EXPECT_TRUE(gui.Find(Gui::Kind::Label, "PageA body"));

    // Resets the box but not the registry, so PageA is still marked in the second scan. The old
    // window pointer must not be used after this and is replaced below.
    DebugBoxToolKit::Reset();
    Annotation::DebugInjectorAttribute::Register<Unmakeable>();
    qmtest::LogCapture log;
    window = RunAndScan();
    window->OpenDebugPanel(0);
    Step();
    // One page that can't be made turns the whole scan into an error, although PageA could be
    // made.
    EXPECT_EQ(window->State(), Box::InitializeState::Error);
    EXPECT_TRUE(gui.Find(Gui::Kind::Label, "扫描面板出错了，请检查."));
    EXPECT_TRUE(log.Contains("no page today"));
}

TEST_F(LegacyBoxTest, WithoutPagesTheExpandedWindowIsAnEmptyBoxAtTheMiddle) {
    auto* window = RunAndScan();
    // The button shows the frame rate, still 0 because no full second has been counted; the ##
    // part is its id.
    ASSERT_TRUE(gui.Find(Gui::Kind::Button, "0##FPS"));
    EXPECT_FALSE(Window(DebugWindow::Id)->window.framed) << "collapsed: a bare button";
    ASSERT_TRUE(Tap(Gui::Kind::Button, "0##FPS"));
    // The tap's own pass takes the press, and this one draws the window expanded.
    Step();
    EXPECT_TRUE(window->IsExpand());
    EXPECT_EQ(window->WindowRect, (engine::Rect{0, 460, 480, 0}));
    EXPECT_TRUE(gui.Find(Gui::Kind::Box, ""));
    EXPECT_FALSE(window->InterceptTouchEvent()) << "no page, nothing kept from the game";
}

TEST_F(LegacyBoxTest, FivePagesSitInARowSixScrollSideways) {
    Annotation::DebugInjectorAttribute::Register<PageA>();
    Annotation::DebugInjectorAttribute::Register<PageB>();
    Annotation::DebugInjectorAttribute::Register<PageC>();
    Annotation::DebugInjectorAttribute::Register<PageD>();
    Annotation::DebugInjectorAttribute::Register<PageE>();
    auto* window = RunAndScan();
    window->OpenDebugPanel(0);
    Step();
    auto menu = gui.Find(Gui::Kind::Button, "PageA");
    ASSERT_TRUE(menu);
    // The control recorded just before PageA's button is the start of the row, so PageA is the
    // first button in it.
    EXPECT_EQ(gui.Controls()[*menu - 1].kind, Gui::Kind::BeginHorizontal);
    EXPECT_EQ(gui.Controls()[*menu - 1].options.width, 460);
    EXPECT_FALSE(gui.Find(Gui::Kind::BeginScrollView, "horizontal"));

    DebugBoxToolKit::Reset();
    // The registry kept the first five pages, so this makes six, one more than the plain row
    // holds.
    Annotation::DebugInjectorAttribute::Register<PageF>();
    window = RunAndScan();
    window->OpenDebugPanel(0);
    Step();
    const auto area = gui.Find(Gui::Kind::BeginScrollView, "horizontal");
    ASSERT_TRUE(area);
    EXPECT_TRUE(gui.Controls()[*area].options.hideScrollbars);
    EXPECT_EQ(gui.Controls()[*area].options.height, 24);
    EXPECT_EQ(gui.Texts(Gui::Kind::Button).size(), 6u + 1) << "six pages and the back button";
    EXPECT_EQ(gui.Controls()[*gui.Find(Gui::Kind::Button, "PageF")].options.minWidth, 90);
}

TEST_F(LegacyBoxTest, SelectingAPageSwapsItsHooksAndSizeAndBackCollapses) {
    Annotation::DebugInjectorAttribute::Register<PageA>();
    Annotation::DebugInjectorAttribute::Register<PageB>();
    auto* window = RunAndScan();
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"PageA:OnInitialized", "PageB:OnInitialized"}));
    // Drops the entries from the scan, so that the list compared below starts with the hooks of
    // expanding.
    Hooks().clear();
    Frames(70);  // a second and more at 60 frames a second
    ASSERT_TRUE(Tap(Gui::Kind::Button, "60##FPS"));
    Step();
    EXPECT_EQ(Window(DebugWindow::Id)->window.title, "Pryglass[FPS:60]");
    EXPECT_TRUE(Window(DebugWindow::Id)->window.customBackground);
    // The window is the page's height plus 65: 206 + 65 = 271. It is centred in the 960 high
    // layout, at y = (960 - 271) / 2 = 344.5.
    EXPECT_EQ(window->WindowRect, (engine::Rect{0, (960 - 271.0f) / 2, 480, 206 + 65}));
    EXPECT_TRUE(window->InterceptTouchEvent());
    const auto& chosen = gui.Controls()[*gui.Find(Gui::Kind::Button, "PageA")];
    // The selected page's button is green and the others are black.
    EXPECT_EQ(chosen.options.background, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(gui.Controls()[*gui.Find(Gui::Kind::Button, "PageB")].options.background, (engine::Color{0, 0, 0, 1}));

    ASSERT_TRUE(Tap(Gui::Kind::Button, "PageB"));
    // The old page is disabled before the new one is enabled, so two pages are never active
    // together. The first entry comes from expanding the window.
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"PageA:OnEnable", "PageA:OnDisable", "PageB:OnEnable"}));
    EXPECT_EQ(window->WindowRect.width, 480);
    EXPECT_EQ(window->WindowRect.height, 205 + 65);
    Step();
    EXPECT_TRUE(gui.Find(Gui::Kind::Label, "PageB body"));

    Hooks().clear();
    ASSERT_TRUE(Tap(Gui::Kind::Button, "返回"));
    EXPECT_FALSE(window->IsExpand());
    // Going back disables the page but does not destroy it, so it can be shown again.
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"PageB:OnDisable"}));
    EXPECT_EQ(window->WindowRect, (engine::Rect{0, 76, 76, 0}));
    EXPECT_FALSE(window->InterceptTouchEvent());
}

TEST_F(LegacyBoxTest, APageOpensInOneWindowOfItsOwnAndCloseEndsIt) {
    Host();
    ASSERT_TRUE(DebugBox::OpenPanel<PageA>());
    // The second call finds the window that is already open: there is still one window, but it is
    // brought to the front once more.
    ASSERT_TRUE(DebugBox::OpenPanel<PageA>());
    auto* host = ObsoleteDebugBox::Instance();
    ASSERT_EQ(host->Windows().size(), 1u);
    auto* single = host->FindSingleWindowByPanel<PageA>();
    ASSERT_NE(single, nullptr);
    // Window ids count up as windows open: 1015 here and 1016 for PageB below.
    EXPECT_EQ(single->WindowId(), 1015);
    EXPECT_EQ(single->WindowTitle(), "PageA");
    // The y is the same centring written another way: 895 is 960 - 65, so (895 - 206) / 2 = 344.5.
    EXPECT_EQ(single->WindowRect, (engine::Rect{0, (895 - 206.0f) / 2, 480, 206 + 65}));
    Step();
    EXPECT_EQ(gui.TakeFronted(), (std::vector<int>{1015, 1015})) << "brought to the front again";
    EXPECT_FALSE(DebugBox::OpenPanel<Box::IDebugPanel>()) << "no page of an interface";

    ASSERT_TRUE(DebugBox::OpenPanel<PageB>());
    EXPECT_EQ(host->FindSingleWindowByPanel<PageB>()->WindowId(), 1016);
    // The inner block checks the message and then throws again, so that the outer macro still sees
    // the exception's type.
    EXPECT_THROW(
        {
            try {
                DebugBox::CloseWindow<Box::SingleWindow>();
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "Call CloseSingleWindow instead");
                throw;
            }
        },
        std::logic_error);

    // Draws both windows, so that each has a close button on record for the tap.
    Step();
    Hooks().clear();
    ASSERT_TRUE(Tap(Gui::Kind::Button, "关闭"));  // the first window's
    EXPECT_EQ(host->FindSingleWindowByPanel<PageA>(), nullptr);
    // Closing a single window ends its page for good: it is disabled first and then destroyed.
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"PageA:OnDisable", "PageA:OnDestroy"}));
    DebugBox::CloseSingleWindow<PageB>();
    EXPECT_TRUE(host->Windows().empty());
}

TEST_F(LegacyBoxTest, AlertsShowNewestFirstWithAPauseBetweenThenTheWindowCloses) {
    auto* host = Host();
    ObsoleteDebugBox::Alert("   ", MessageType::Info);
    Step();
    EXPECT_FALSE(Window(Box::AlertsManager::StartWindowId)) << "a blank message shows nothing";
    EXPECT_EQ(host->FindWindow<Box::AlertWindow>(), nullptr) << "and its window closes";

    // The later alert is shown first, so "second" appears and "first" waits until it is dismissed.
    ObsoleteDebugBox::Alert("first", MessageType::Error);
    ObsoleteDebugBox::Alert("second", MessageType::Warning);
    Step();
    ASSERT_TRUE(Window(Box::AlertsManager::StartWindowId));
    EXPECT_EQ(Window(Box::AlertsManager::StartWindowId)->window.title, "提示");
    const auto second = gui.Find(Gui::Kind::Label, "second");
    ASSERT_TRUE(second);
    EXPECT_EQ(gui.Controls()[*second].options.color, (engine::Color{1, 0.92156863f, 0.015686275f, 1}));
    EXPECT_FALSE(gui.Find(Gui::Kind::Label, "first"));

    ASSERT_TRUE(Tap(Gui::Kind::Button, "确定"));
    // The pause is counted from the press: 0.1 s is still within 0.2 s, and the next step brings
    // it to 0.25 s, so "first" appears.
    Step(0.1);
    EXPECT_FALSE(Window(Box::AlertsManager::StartWindowId)) << "nothing within 0.2 s of the press";
    Step(0.15);
    ASSERT_TRUE(gui.Find(Gui::Kind::Label, "first"));
    ASSERT_TRUE(Tap(Gui::Kind::Button, "确定"));
    // The press empties the list of alerts, but the window stays for the rest of that pass and
    // closes in the next.
    EXPECT_NE(host->FindWindow<Box::AlertWindow>(), nullptr);
    Step();
    EXPECT_EQ(host->FindWindow<Box::AlertWindow>(), nullptr) << "closed in the pass after the last";
}

TEST_F(LegacyBoxTest, AStoreBuildRunsNoImmediateModeBox) {
    // Uses no Host call here, since that would create the very instance whose absence is checked.
    // With the predicate returning false, neither RunLegacy nor OpenPanel may make one.
    DebugBox::SetAvailability([] { return false; });
    DebugBox::RunLegacy();
    EXPECT_FALSE(DebugBox::OpenPanel<PageA>());
    EXPECT_EQ(ObsoleteDebugBox::Instance(), nullptr);
}

}  // namespace
