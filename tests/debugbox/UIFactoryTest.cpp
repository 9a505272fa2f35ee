/*
 * Exercises the debug box's widget builders, the click, value and scroll rules of the widgets they
 * return, and the registry of debug pages. A builder hands back a widget with no parent; tests
 * that need layout make a parent object, put the widget under it with Add, and then call Present
 * or Refresh before reading what the engine components show. Values are held as optional text, so
 * toggles, number fields and change events share one form. The page registry is static state, so
 * the last test empties it both before and after its own registrations.
 */
#include <gtest/gtest.h>

#include "debugbox/DebugInjectorAttribute.h"
#include "debugbox/UIFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Masks.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/PlayerFixture.h"

namespace {

using Pryglass::Box::DebugWidget;
using Pryglass::Box::UIFactory;

using UIFactoryTest = qmtest::PlayerTest;

TEST_F(UIFactoryTest, BuildersLeaveTheirWidgetsUnattachedUntilAdded) {
    auto* button = UIFactory::CreateButton();
    EXPECT_EQ(button->kind, DebugWidget::Kind::Button);
    EXPECT_EQ(button->maxHeight, 40);
    EXPECT_EQ(button->alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(button->fontSize, 24);
    EXPECT_EQ(button->styleClass, "CommonButton");
    EXPECT_EQ(button->GetTransform()->Parent(), nullptr);

    auto* label = UIFactory::CreateLabel();
    EXPECT_EQ(label->alignment, engine::TextAnchor::MiddleLeft);
    EXPECT_EQ(label->styleClass, "");
    auto* field = UIFactory::CreateEnumField({"A", "B"});
    // The enum field starts with a label width of 0, where the buttons and labels in the table
    // below have -1.
    EXPECT_EQ(field->labelMinWidth, 0);
    EXPECT_EQ(field->choices.size(), 2u);

    auto* parent = engine::GameObject::CreateUI("Parent");
    // Add is the step that gives a widget its parent; until then the builder's result hangs on
    // nothing.
    UIFactory::Add(parent->GetRectTransform(), button);
    EXPECT_EQ(button->GetTransform()->Parent(), parent->GetTransform());
}

TEST_F(UIFactoryTest, DisabledWidgetsIgnoreClicksAndFieldsReadNumbers) {
    auto* button = UIFactory::CreateButton();
    int clicks = 0;
    button->clicked.Add([&] { ++clicks; });
    button->Click();
    button->enabled = false;
    // The second click comes after enabled is cleared, so the count has to stay at 1 and not reach
    // 2.
    button->Click();
    EXPECT_EQ(clicks, 1);

    auto* field = UIFactory::CreateElement(DebugWidget::Kind::IntegerField, "n");
    // Spaces around a number are ignored when it is read, so " 12 " gives 12. Step is stricter: a
    // later test shows that it leaves the same text alone.
    field->SetValue(" 12 ");
    EXPECT_EQ(field->IntValue(), 12);
    field->SetValue("twelve");
    // Text that is no number reads as 0, and so does a missing value below, so a reader of
    // IntValue can't tell either from a real zero.
    EXPECT_EQ(field->IntValue(), 0);
    // The accessor decides how the text is parsed, not the widget's kind: this is still an
    // IntegerField, yet FloatValue gives 0.5.
    field->SetValue("0.5");
    EXPECT_FLOAT_EQ(field->FloatValue(), 0.5f);
    field->SetValue(std::nullopt);
    EXPECT_EQ(field->IntValue(), 0);
}

TEST_F(UIFactoryTest, EveryBuilderHasItsOwnSettings) {
    const engine::Color white{1, 1, 1, 1};
    // One row per builder, listing the full set of compared settings, so a change to one builder
    // can't slip into another unseen. The checks after the loop pick rows by position, 2 for the
    // title and 7 for the text field, so a new row belongs at the end unless those indices move
    // too.
    const struct {
        const char* name;
        DebugWidget* widget;
        DebugWidget::Kind kind;
        engine::TextAnchor alignment;
        int fontSize;
        bool bold;
        engine::Color color;
        std::string styleClass;
        float outlineWidth;
        float maxHeight;
        float flexGrow;
        float labelMinWidth;
        // None means that the builder set no value. The toggle is the one row with a value: it
        // starts as "True".
        std::optional<std::string> value;
        // Says whether the widget's object carries an engine Button. The enum field does, since a
        // press works it; the text field and the labels do not.
        bool pressable;
    } cases[] = {
        {"tab", UIFactory::CreateTab(), DebugWidget::Kind::Button, engine::TextAnchor::MiddleCenter, 26, true, white,
         "TabBar", 0, -1, 0, -1, std::nullopt, true},
        {"button", UIFactory::CreateButton(), DebugWidget::Kind::Button, engine::TextAnchor::MiddleCenter, 24, false,
         white, "CommonButton", 0, 40, 0, -1, std::nullopt, true},
        {"title", UIFactory::CreateTitleLabel(), DebugWidget::Kind::Label, engine::TextAnchor::MiddleLeft, 28, true,
         white, "", 0.5f, -1, 0, -1, std::nullopt, false},
        {"sub label", UIFactory::CreateSubLabel(), DebugWidget::Kind::Label, engine::TextAnchor::MiddleLeft, 26, true,
         {0.5f, 0.5f, 0.5f, 1}, "", 0, -1, 0, -1, std::nullopt, false},
        {"label", UIFactory::CreateLabel(), DebugWidget::Kind::Label, engine::TextAnchor::MiddleLeft, 24, false, white,
         "", 0, -1, 0, -1, std::nullopt, false},
        {"toggle: on", UIFactory::CreateToggle(), DebugWidget::Kind::Toggle, engine::TextAnchor::MiddleCenter, 24,
         false, white, "CommonButton", 0, 40, 0, -1, "True", true},
        {"enum field", UIFactory::CreateEnumField({"A", "B"}), DebugWidget::Kind::EnumField,
         engine::TextAnchor::MiddleLeft, 24, false, white, "", 0, -1, 0, 0, std::nullopt, true},
        {"text field", UIFactory::CreateTextField(), DebugWidget::Kind::TextField, engine::TextAnchor::MiddleLeft, 24,
         false, {0, 0, 0, 1}, "", 0, -1, 1, 0, std::nullopt, false},
    };
    for (const auto& c : cases) {
        // Adds the row's name to a failure message, as the checks below are the same lines for
        // each row.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.widget->kind, c.kind);
        EXPECT_EQ(c.widget->alignment, c.alignment);
        EXPECT_EQ(c.widget->fontSize, c.fontSize);
        EXPECT_EQ(c.widget->bold, c.bold);
        EXPECT_EQ(c.widget->color, c.color);
        EXPECT_EQ(c.widget->styleClass, c.styleClass);
        // Exact comparison is fine for these floats: 0, 0.5, -1 and 40 all have exact binary
        // forms.
        EXPECT_EQ(c.widget->outlineWidth, c.outlineWidth);
        EXPECT_EQ(c.widget->maxHeight, c.maxHeight);
        EXPECT_EQ(c.widget->flexGrow, c.flexGrow);
        EXPECT_EQ(c.widget->labelMinWidth, c.labelMinWidth);
        EXPECT_EQ(c.widget->value, c.value);
        EXPECT_EQ(c.widget->GetTransform()->Parent(), nullptr) << "unattached";
        // Taps and a script's clicks find the pressable ones by their object.
        EXPECT_EQ(c.widget->GetGameObject()->GetComponent<engine::Button>() != nullptr, c.pressable);
    }
    // The title is the one row with an outline, 0.5 wide, so its colour is checked here and not as
    // another column.
    EXPECT_EQ(cases[2].widget->outlineColor, (engine::Color{0, 0, 0, 1}));
    auto* field = cases[7].widget;
    EXPECT_EQ(field->backgroundColor, white);
    EXPECT_EQ(field->borderRadius, 12);
    EXPECT_EQ(field->labelMarginLeft, 6);
}

TEST_F(UIFactoryTest, AToggleWithTextShowsItsBoxAndTheStyledElementsHaveArtKitLooks) {
    auto* parent = engine::GameObject::CreateUI("Parent");
    auto* toggle = UIFactory::Add(parent->GetRectTransform(), UIFactory::CreateToggle());
    toggle->text = "正则匹配";
    toggle->Present();
    // Looks the text up anew at each call, so it gives what the latest Present left in the "_Text"
    // child.
    auto shown = [&] { return toggle->GetTransform()->Find("_Text")->GetGameObject()->GetComponent<engine::Text>()->GetText(); };
    EXPECT_EQ(shown(), "☑ 正则匹配");
    toggle->Click();
    // A click changes the value, and Present then carries it to the text. The toggle began as
    // "True", so one click turns the ticked box into an empty one.
    toggle->Present();
    EXPECT_EQ(shown(), "☐ 正则匹配");

    for (const char* style : {"BorderBox", "Divider"}) {
        auto* box = UIFactory::Add(parent->GetRectTransform(), UIFactory::CreateElement(DebugWidget::Kind::Element, style));
        box->styleClass = style;
        box->Present();
        auto* image = box->GetGameObject()->GetComponentInChildren<engine::Image>();
        ASSERT_NE(image, nullptr) << style;
        // Both styles share one picture. The check compares sprite handles, so Picture has to
        // return an equal handle when asked for the same path twice.
        EXPECT_EQ(image->GetSprite(), UIFactory::Picture("Panels/Photo.png")) << style;
        // The decoration must not take raycasts, or it would catch taps meant for the controls it
        // lies over.
        EXPECT_FALSE(image->RaycastTarget()) << style;
        // The image is found in the object tree but must not be listed by Children, which would
        // otherwise mix looks with the widgets a caller added.
        EXPECT_TRUE(box->Children().empty()) << "its look is no child widget";
    }
}

TEST_F(UIFactoryTest, AScrollViewClipsAndScrollsWhatItHolds) {
    auto* parent = engine::GameObject::CreateUI("Parent");
    parent->GetRectTransform()->SetSizeDelta({400, 200});
    auto* scroll = UIFactory::Add(parent->GetRectTransform(), UIFactory::CreateElement(DebugWidget::Kind::ScrollView, "ScrollView"));
    auto* rect = scroll->GetRectTransform();
    // Anchors at the corners with zero offsets stretch the view over its parent, so the visible
    // area is 400 by 200.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    // The labels are added through the scroll widget and not through its rect, which is what sends
    // them into the content that moves.
    for (int i = 0; i < 20; ++i) UIFactory::Add(scroll, UIFactory::CreateLabel())->text = std::to_string(i);
    EXPECT_EQ(scroll->Children().size(), 20u) << "into its content";
    EXPECT_NE(scroll->GetGameObject()->GetComponent<engine::RectMask2D>(), nullptr);
    auto* scrollRect = scroll->GetGameObject()->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scrollRect, nullptr);
    EXPECT_EQ(scrollRect->Content(), scroll->ContentRect());
    EXPECT_TRUE(scrollRect->Vertical());
    EXPECT_FALSE(scrollRect->Horizontal());
    // Present comes before the rebuild in each pass, so the sizes it can read are those of the
    // layout before. The second pass lets it work from the first one's result.
    for (int pass = 0; pass < 2; ++pass) {
        scroll->Present();
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(parent->GetRectTransform());
    }
    EXPECT_GT(scroll->ContentRect()->GetRect().height, 200) << "taller than its view";
    // A vertical position of 1 is the top and 0 the bottom, so paging down has to lower it. This
    // needs content taller than the 200 high view, as just checked.
    scrollRect->SetVerticalNormalizedPosition(1);
    scroll->ScrollPages(1);
    EXPECT_LT(scrollRect->VerticalNormalizedPosition(), 1.0f) << "a page down";
}

TEST_F(UIFactoryTest, TogglesFlipAndStepsAddTheIncrementWithinInt) {
    auto* toggle = UIFactory::CreateToggle();
    std::vector<std::optional<std::string>> seen;
    toggle->changed.Add([&](const std::optional<std::string>& v) { seen.push_back(v); });
    // A press on the engine Button and a Click on the widget must both flip the value and raise
    // the change, so two presses give "False" and then "True".
    toggle->GetGameObject()->GetComponent<engine::Button>()->Press();
    toggle->Click();
    EXPECT_EQ(seen, (std::vector<std::optional<std::string>>{"False", "True"})) << "it starts on";

    // Step adds increment times steps to the value: -3 with 2.0 and -2 steps gives -7. 2147483600
    // + 100 would pass the int limit of 2147483647, so nothing is raised, nor for text that is not
    // a plain number or for no value.
    const struct {
        std::optional<std::string> value;
        double increment;
        int steps;
        std::optional<std::string> after;  // none: no change raised
    } cases[] = {
        {"100", 100, 1, "200"},
        {"5", 1, -1, "4"},
        {"-3", 2.0, -2, "-7"},
        {"2147483600", 100, 1, std::nullopt},
        {"abc", 1, 1, std::nullopt},
        {" 12 ", 1, 1, std::nullopt},
        {std::nullopt, 1, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        auto* field = UIFactory::CreateTextField(DebugWidget::Kind::IntegerField);
        // The value is set on the member before the handler is added, so whatever reaches the
        // handler comes from Step.
        field->value = c.value;
        field->increment = c.increment;
        std::optional<std::string> raised;
        field->changed.Add([&](const std::optional<std::string>& v) { raised = v; });
        field->Step(c.steps);
        EXPECT_EQ(raised, c.after) << c.value.value_or("(none)");
    }
}

TEST_F(UIFactoryTest, AListViewMakesOnlyTheRowsInView) {
    auto* parent = engine::GameObject::CreateUI("Parent");
    // A view 250 high with rows of 25 shows 10 rows, and the counts below rest on that.
    parent->GetRectTransform()->SetSizeDelta({400, 250});
    auto* list = UIFactory::Add(parent->GetRectTransform(), UIFactory::CreateElement(DebugWidget::Kind::ListView, "List"));
    auto* rect = list->GetRectTransform();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    list->makeItem = [] { return UIFactory::CreateLabel(); };
    std::vector<std::string> items;
    for (int i = 0; i < 10000; ++i) items.push_back("item " + std::to_string(i));
    // Binding is by index into items, which is captured by reference, so itemCount must not go
    // beyond the vector's size.
    list->bindItem = [&](DebugWidget* row, int index) { row->text = items[static_cast<std::size_t>(index)]; };
    list->fixedItemHeight = 25;
    auto texts = [&] {
        std::vector<std::string> out;
        for (auto* row : list->Rows()) out.push_back(row->text);
        return out;
    };

    list->itemCount = 3;
    // Setting itemCount is followed by Refresh, which brings the rows into line with the new
    // count.
    list->Refresh();
    EXPECT_EQ(texts(), (std::vector<std::string>{"item 0", "item 1", "item 2"}));
    list->itemCount = 10000;
    list->Refresh();
    EXPECT_EQ(list->Rows().size(), 10u) << "250 high at 25 a row";
    // Leaves room for two spare rows beyond the 10 in view, while 10000 items must not mean 10000
    // objects.
    EXPECT_LE(list->CreatedRows(), 12) << "not one object per item";
    list->ScrollToEnd();
    EXPECT_EQ(texts().back(), "item 9999");
    EXPECT_LE(list->CreatedRows(), 12) << "rows are reused";
    list->ScrollPages(-1);
    // At the end the first row in view is 9990; a page is the 10 rows in view, so one page back
    // gives 9980.
    EXPECT_EQ(list->FirstVisibleIndex(), 9980);

    // Starts at -2, which is neither an index nor the -1 for no selection, so a handler that never
    // ran would show.
    int selected = -2;
    list->selectionChanged.Add([&](int index) { selected = index; });
    list->Select(5);
    EXPECT_EQ(selected, 5);
    // The last valid index is 9999, so 10000 is the first one outside. It clears the selection and
    // still raises the event.
    list->Select(10000);
    EXPECT_EQ(selected, -1) << "outside the items: none";
    list->Clear();
    EXPECT_TRUE(list->Rows().empty());
}

// The smallest concrete page: its hooks do nothing, as the registry test looks at type, order and
// title.
class Page : public Pryglass::Box::IUIDebugPanel {
public:
    std::string Title() const override { return "page"; }
    int Priority() const override { return 1; }
    int Height() const override { return 10; }
    void OnInitialized() override {}
    void OnEnable() override {}
    void OnCreateView(engine::RectTransform*) override {}
    void OnDisable() override {}
    void OnDestroy() override {}
};
// The title override is private here, but the test calls it through the base interface, where it
// is public.
class OtherPage : public Page {
    std::string Title() const override { return "other"; }
};

TEST_F(UIFactoryTest, MarkedPagesAreMadeAfreshInTheOrderMarked) {
    using Pryglass::Annotation::DebugInjectorAttribute;
    DebugInjectorAttribute::Reset();
    EXPECT_FALSE(DebugInjectorAttribute::IsRegistered<Page>());
    DebugInjectorAttribute::Register<OtherPage>();
    DebugInjectorAttribute::Register<Page>();
    // Marking a type a second time adds no entry and does not move it: OtherPage stays first and
    // the list has two pages, not three.
    DebugInjectorAttribute::Register<OtherPage>();
    EXPECT_TRUE(DebugInjectorAttribute::IsRegistered<Page>());
    auto first = DebugInjectorAttribute::CreatePanels();
    auto second = DebugInjectorAttribute::CreatePanels();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->Title(), "other");
    EXPECT_EQ(first[1]->Title(), "page");
    // Each CreatePanels call builds new objects, so two holders of pages never share one page's
    // state.
    EXPECT_NE(first[0].get(), second[0].get());
    // The registry outlives the test, so it is emptied to keep these local types out of later page
    // lists.
    DebugInjectorAttribute::Reset();
}

}  // namespace
