/*
 * Opens the options window on a fake container and works it as a player or script would, through
 * widgets found by name. A press or an edit goes from the widget through the registry to the row's
 * write function, and the widget then shows what the row's read function returns. The fixture
 * registers the container before the window opens and keeps a plain pointer to that window for its
 * lookups. Rows on a page that is not shown cannot be pressed, so tests switch tabs first.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "debugbox/DebugBox.h"
#include "debugbox/DebugBoxToolKit.h"
#include "debugbox/OptionsPanel.h"
#include "debugbox/OptionsRegistry.h"
#include "debugbox/UIFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "support/PlayerFixture.h"

using namespace Pryglass;
using Box::DebugWidget;

namespace {

// Two categories: a read-only text, a coin step, a switch, a mode choice and
// a button, declared out of their sort order.
class FakeOptions : public IOptionContainer {
public:
    // Sums up all that was written. The row itself reads a constant "100", which lets tests tell a
    // written amount from a shown one.
    int coins = 0;
    bool flag = false;
    std::string mode = "Classic";
    int settled = 0;

    // The rows' functions capture this object, so it has to outlive every copy of the rows.
    std::vector<OptionDefinition> GetOptions() override {
        std::vector<OptionDefinition> rows;
        // The returned reference points into the vector and dies when the next push_back moves the
        // storage. Finish each row before adding another.
        auto add = [&](std::string member, std::string category, OptionKind kind) -> OptionDefinition& {
            OptionDefinition row;
            row.member = member;
            row.displayName = "“" + member + "”";
            row.category = std::move(category);
            row.kind = kind;
            rows.push_back(std::move(row));
            return rows.back();
        };
        // A row without a write function is read-only.
        add("DisplayVersion", "游戏", OptionKind::Text).read = [] { return std::string("1.2.3"); };
        auto& coin = add("AddCoin", "游戏", OptionKind::Int);
        // The only row with a sort value, so it comes before DisplayVersion although declared
        // after it.
        coin.sort = 0;
        coin.increment = 100;
        coin.read = [] { return std::string("100"); };
        // Adds to the total instead of replacing it. stoi would throw on text that is no number,
        // so this relies on the registry parsing the value first.
        coin.write = [this](const std::string& v) { coins += std::stoi(v); };
        auto& on = add("IsWinningStreak", "游戏", OptionKind::Bool);
        on.read = [this] { return std::string(flag ? "True" : "False"); };
        // Compares with the exact spelling "True"; any other text clears the flag.
        on.write = [this](const std::string& v) { flag = v == "True"; };
        auto& level = add("LevelChangeLevelMode", "关卡", OptionKind::Choice);
        level.choices = {"Classic", "DailyChallenge"};
        level.read = [this] { return mode; };
        level.write = [this](const std::string& v) { mode = v; };
        add("GameSettle", "关卡", OptionKind::Button).invoke = [this] { ++settled; };
        return rows;
    }
};

class OptionsPanelTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        OptionsRegistry::Reset();
        DebugBoxToolKit::Reset();
        // Added after the reset, which would have dropped it. The registry gets a plain pointer to
        // the fixture's member, and TearDown resets it while that member still exists.
        OptionsRegistry::AddOptionContainer(&options_);
    }
    void TearDown() override {
        DebugBoxToolKit::Reset();
        OptionsRegistry::Reset();
        PlayerTest::TearDown();
    }

    // Must run before Widget, Value or the named Press, since they all use window_. The result is
    // null if the window holds another kind of panel.
    OptionsPanel* Open() {
        EXPECT_TRUE(DebugBox::OpenUIPanel<OptionsPanel>());
        window_ = DebugBoxToolKit::Windows().back();
        return dynamic_cast<OptionsPanel*>(window_->SubPanel());
    }
    // Gives null for a name that is not found or an object without a widget.
    DebugWidget* Widget(const std::string& name) const {
        auto* found = window_->SubContainer()->FindDeep(name);
        return found ? found->GetComponent<DebugWidget>() : nullptr;
    }
    // Looks up the value control inside a row. The row must exist, as its pointer is not checked.
    DebugWidget* Value(const std::string& row) const { return Widget(row)->Find("Value"); }
    // Presses an object's engine Button, as a tap or a script's click does.
    static bool Press(engine::GameObject* object) {
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        // A missing or disabled button gives false instead of a press, which is how tests show
        // that a control is out of reach.
        if (!button || !button->IsInteractable()) return false;
        button->Press();
        return true;
    }
    bool Press(const std::string& name) const {
        auto* widget = Widget(name);
        return Press(widget ? widget->GetGameObject() : nullptr);
    }

    FakeOptions options_;
    WindowController* window_ = nullptr;
};

TEST_F(OptionsPanelTest, ATabAndAPagePerCategoryWithRowsNamedAfterTheirMembers) {
    auto* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(window_->Title(), "游戏选项");
    EXPECT_EQ(panel->Priority(), 30);

    ASSERT_EQ(panel->Pages().size(), 2u);
    EXPECT_EQ(panel->Pages()[0]->Title(), "游戏");
    EXPECT_EQ(panel->Pages()[1]->Title(), "关卡");
    auto* tabs = Widget("Tabs");
    ASSERT_NE(tabs, nullptr);
    std::vector<std::string> tabNames, pageRows;
    for (auto* tab : tabs->Children()) tabNames.push_back(tab->GetGameObject()->Name());
    EXPECT_EQ(tabNames, (std::vector<std::string>{"游戏", "关卡"}));
    // The page is reached by going up from one of its rows, as the row objects are its direct
    // children.
    auto* page = Widget("AddCoin")->GetTransform()->Parent()->GetGameObject()->GetComponent<DebugWidget>();
    for (auto* row : page->Children()) pageRows.push_back(row->GetGameObject()->Name());
    EXPECT_EQ(pageRows, (std::vector<std::string>{"AddCoin", "DisplayVersion", "IsWinningStreak"}))
        << "sorted rows first, then declaration order";

    EXPECT_EQ(Value("AddCoin")->kind, DebugWidget::Kind::IntegerField);
    EXPECT_EQ(Value("AddCoin")->value, "100");
    EXPECT_EQ(Value("DisplayVersion")->value, "1.2.3");
    EXPECT_FALSE(Value("DisplayVersion")->enabled) << "read-only";
    EXPECT_EQ(Value("IsWinningStreak")->kind, DebugWidget::Kind::Toggle);
    EXPECT_EQ(Value("LevelChangeLevelMode")->kind, DebugWidget::Kind::EnumField);
    EXPECT_EQ(Widget("GameSettle")->kind, DebugWidget::Kind::Button);
    EXPECT_NE(Widget("GameSettle")->GetGameObject()->GetComponent<engine::Button>(), nullptr);
    EXPECT_NE(Widget("游戏")->GetGameObject()->GetComponent<engine::Button>(), nullptr);
}

TEST_F(OptionsPanelTest, RowsWriteThroughTheRegistryAndShowTheValueAgain) {
    auto* panel = Open();
    auto* coin = Value("AddCoin");
    // Acts like an edit with unusable text: the registry refuses it and raises an alert before the
    // write function is called.
    coin->SetValue("abc");
    ASSERT_EQ(DebugBoxToolKit::Alerts().size(), 1u);
    EXPECT_NE(DebugBoxToolKit::Alerts()[0].message.find("AddCoin"), std::string::npos);
    EXPECT_EQ(panel->AlertLine(), DebugBoxToolKit::Alerts()[0].message) << "shown under the rows";
    EXPECT_EQ(options_.coins, 0);
    EXPECT_EQ(coin->value, "100") << "the row shows its value, not the bad text";

    // The row reads 100 and the increment is 100, so 200 is written and coins goes from 0 to 200.
    // The read function is constant, so the row still shows 100.
    ASSERT_TRUE(Press(Widget("AddCoin")->Find("Increase")->GetGameObject()));
    EXPECT_EQ(options_.coins, 200) << "a step adds the increment to the read value";
    EXPECT_EQ(coin->value, "100");
    // Zero is a valid number and is written, but adds nothing to the total.
    coin->SetValue("0");
    EXPECT_EQ(options_.coins, 200);

    ASSERT_TRUE(Press(Value("IsWinningStreak")->GetGameObject()));
    EXPECT_TRUE(options_.flag);
    EXPECT_EQ(Value("IsWinningStreak")->value, "True");

    // Typed text arrives when the edit ends.
    auto* input = Value("AddCoin")->GetGameObject()->GetComponentInChildren<engine::InputField>();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->Name(), "Value") << "named as its widget, for a script's typing";
    // The order matters: setting the text alone writes nothing, and ending the edit sends it. The
    // 7 is added to the 200 already there.
    input->ActivateInputField();
    input->SetText("7");
    input->DeactivateInputField();
    EXPECT_EQ(options_.coins, 207);
    Step();
    EXPECT_EQ(input->GetText(), "100") << "shown again once the frame brings the field in step";

    // The choice row is on the second page, so its tab has to be opened before the row can be
    // pressed.
    ASSERT_TRUE(Press("关卡"));
    ASSERT_TRUE(Press(Value("LevelChangeLevelMode")->GetGameObject()));
    EXPECT_EQ(options_.mode, "DailyChallenge") << "the next choice";
    // The plain assignment tells no one. The row reads the value again when PropertyChanged names
    // its member.
    options_.mode = "Classic";
    options_.PropertyChanged.Invoke(&options_, "LevelChangeLevelMode");
    EXPECT_EQ(Value("LevelChangeLevelMode")->value, "Classic");
    // Still the one alert from "abc", so none of the later writes was refused.
    EXPECT_EQ(DebugBoxToolKit::Alerts().size(), 1u);
}

TEST_F(OptionsPanelTest, TabsSwitchPagesAndButtonsRunOnlyOnTheShownPage) {
    auto* panel = Open();
    Step();
    EXPECT_FALSE(Press("GameSettle")) << "the level page is hidden";
    ASSERT_TRUE(Press("关卡"));
    // Tabs count from zero, in the order of the pages.
    EXPECT_EQ(panel->SelectedTab(), 1u);
    Step();
    EXPECT_FALSE(Widget("AddCoin")->GetGameObject()->ActiveInHierarchy());
    ASSERT_TRUE(Press("GameSettle"));
    EXPECT_EQ(options_.settled, 1);
    EXPECT_TRUE(Widget("关卡")->selected);
    EXPECT_FALSE(Widget("游戏")->selected);
}

TEST_F(OptionsPanelTest, AWindowTakesItsObjectsWithIt) {
    Open();
    // A Ref reads as null once its object is destroyed, so it can be asked after the close, where
    // a plain pointer would dangle.
    engine::Ref<engine::GameObject> container = window_->SubContainer()->GetGameObject();
    EXPECT_EQ(container->Name(), "SubContainer");
    Frames(40);  // past the enter animation, when its close button works
    ASSERT_TRUE(Press(window_->GetTransform()->FindDeep("Close")->GetGameObject()));
    EXPECT_TRUE(DebugBoxToolKit::Windows().empty());
    EXPECT_FALSE(container->ActiveInHierarchy()) << "hidden at once";
    // Closing hides the objects at once, but they are destroyed with the next frame. That is why
    // the container could still be asked above.
    Step();
    EXPECT_EQ(container.Get(), nullptr);
    options_.PropertyChanged.Invoke(&options_, "AddCoin");  // nobody listens any more
}

}  // namespace
