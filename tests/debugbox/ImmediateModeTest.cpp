/*
 * Draws a small immediate-mode panel through a recording backend and checks what a press, a
 * message dialog and a marked legacy page do. RecordingGui runs the panel's OnDraw for each pass
 * and finds controls by kind, text and place, so a click is one more pass in which one control
 * reports the press. The dialog test follows shared ownership of a slice between the test and the
 * tool kit's message list. The tool kit and the page register are static state, so the tests reset
 * them to keep one from seeing another's entries.
 */
#include <gtest/gtest.h>

#include "debugbox/DebugBox.h"
#include "debugbox/DebugGui.h"
#include "debugbox/DebugInjectorAttribute.h"
#include "debugbox/IDebugPanel.h"
#include "debugbox/RecordingGui.h"
#include "support/PlayerFixture.h"

using namespace Pryglass;

namespace {

using Gui = Box::RecordingGui;

class ImmediateModeTest : public qmtest::PlayerTest {
protected:
    void TearDown() override {
        DebugBoxToolKit::Reset();
        PlayerTest::TearDown();
    }
};

// Two rows of the same button and a toggle; counts what was pressed.
class CounterPanel : public Box::IDebugPanel {
public:
    std::string Title() const override { return "counter"; }
    int Priority() const override { return 1; }
    int Height() const override { return 100; }
    bool InterceptTouchEvent() const override { return false; }
    void OnInitialized() override {}
    void OnEnable() override {}
    // Both rows use the same texts, so a control can only be told apart by its place in the
    // drawing order. Toggle returns the state to keep, and a press would be lost if the result
    // were not stored back.
    void OnDraw() override {
        for (int row = 0; row < 2; ++row) {
            Box::DebugGui::BeginHorizontal();
            if (Box::DebugGui::Button("add")) ++added[row];
            on[row] = Box::DebugGui::Toggle(on[row], "on");
            Box::DebugGui::EndHorizontal();
        }
    }
    void OnDisable() override {}
    void OnDestroy() override {}

    int added[2] = {0, 0};
    bool on[2] = {false, true};
};

TEST_F(ImmediateModeTest, APressLandsOnTheControlAtItsPlaceInTheNextPassOnly) {
    CounterPanel panel;
    Gui gui;
    gui.Draw(panel);
    EXPECT_EQ(gui.Texts(Gui::Kind::Button), (std::vector<std::string>{"add", "add"}));
    // Depth counts the enclosing layout groups; one BeginHorizontal is open around the button,
    // which gives 1.
    EXPECT_EQ(gui.Controls()[*gui.Find(Gui::Kind::Button, "add", 1)].depth, 1);
    EXPECT_FALSE(gui.Find(Gui::Kind::Button, "add", 2));

    // The index counts from zero among controls of that kind and text, so 1 is the button of the
    // second row.
    ASSERT_TRUE(gui.Click(panel, Gui::Kind::Button, "add", 1));
    EXPECT_EQ(panel.added[0], 0);
    EXPECT_EQ(panel.added[1], 1);
    gui.Draw(panel);
    EXPECT_EQ(panel.added[1], 1) << "a press lasts one pass";

    // The rows start as false and true, so one click on each shows the flip in both directions.
    ASSERT_TRUE(gui.Click(panel, Gui::Kind::Toggle, "on", 0));
    ASSERT_TRUE(gui.Click(panel, Gui::Kind::Toggle, "on", 1));
    EXPECT_TRUE(panel.on[0]);
    EXPECT_FALSE(panel.on[1]);
    EXPECT_FALSE(gui.Click(panel, Gui::Kind::Button, "remove"));

    // Outside a pass nothing is drawn and nothing pressed.
    EXPECT_EQ(Box::DebugGui::Backend(), nullptr);
    EXPECT_FALSE(Box::DebugGui::Button("add"));
    // Without a backend Toggle hands back the state it was given, so a panel that stores the
    // result keeps its value.
    EXPECT_TRUE(Box::DebugGui::Toggle(true, "on"));
}

TEST_F(ImmediateModeTest, ADialogStaysOpenUntilItsSliceIsClosed) {
    int continued = 0;
    auto slice = std::make_shared<MessageSlice>(MessageType::Warning, "sure?", "", [&](MessageSlice& s) {
        ++continued;
        s.Close();
    });
    slice->AddMenu("later", nullptr);
    // The constructor made the first menu from the empty text and the callback; AddMenu appended
    // the second.
    ASSERT_EQ(slice->Menus().size(), 2u);
    EXPECT_EQ(slice->Menus()[0].Title, "确定") << "no menu text gives OK";
    EXPECT_EQ(slice->Menus()[1].Title, "later");

    // The list takes the same slice twice and a null as well, one entry for each call.
    DebugBox::Message(slice);
    DebugBox::Message(slice);
    DebugBox::Message(nullptr);
    ASSERT_EQ(DebugBoxToolKit::Messages().size(), 3u);
    EXPECT_EQ(DebugBoxToolKit::Messages()[2], nullptr) << "a dialog with no message";
    EXPECT_FALSE(slice->Menus()[1].Action) << "a button without an action does nothing";

    // This borrowed pointer stays valid after the reset because the message list still shares the
    // slice. Closing inside the action drops those shares, so ok must not be used afterwards.
    auto* ok = &slice->Menus()[0];
    slice.reset();  // the box holds it now
    ok->Action();
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(DebugBoxToolKit::Messages(), (std::vector<std::shared_ptr<MessageSlice>>{nullptr}))
        << "both showings close";
    // A null entry has no slice to call Close on, so it is removed by its index.
    DebugBoxToolKit::CloseMessage(0);
    EXPECT_TRUE(DebugBoxToolKit::Messages().empty());

    auto plain = std::make_shared<MessageSlice>(MessageType::Info, "x", "go", std::function<void()>{});
    DebugBox::Message(plain);
    plain->Close();
    // Closing a slice that is no longer listed changes nothing.
    plain->Close();
    EXPECT_TRUE(DebugBoxToolKit::Messages().empty());
}

class LegacyPage : public CounterPanel {};

TEST_F(ImmediateModeTest, EachBoxMakesOnlyItsOwnKindOfMarkedPage) {
    using Annotation::DebugInjectorAttribute;
    // Registration outlasts a test, so the register is emptied before and after.
    DebugInjectorAttribute::Reset();
    DebugInjectorAttribute::Register<LegacyPage>();
    EXPECT_TRUE(DebugInjectorAttribute::IsRegistered<LegacyPage>());
    EXPECT_TRUE(DebugInjectorAttribute::CreatePanels().empty());
    auto pages = DebugInjectorAttribute::CreateLegacyPanels();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]->Title(), "counter");
    DebugInjectorAttribute::Reset();
}

}  // namespace
