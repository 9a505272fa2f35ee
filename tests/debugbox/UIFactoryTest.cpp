#include <gtest/gtest.h>

#include "debugbox/DebugInjectorAttribute.h"
#include "debugbox/UIFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "support/PlayerFixture.h"

namespace {

using Pryglass::Box::DebugWidget;
using Pryglass::Box::UIFactory;

using UIFactoryTest = qmtest::PlayerTest;

TEST_F(UIFactoryTest, BuildersStyleTheirWidgetsAndLeaveThemUnattached) {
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
    EXPECT_EQ(field->labelMinWidth, 0);
    EXPECT_EQ(field->choices.size(), 2u);

    auto* parent = engine::GameObject::CreateUI("Parent");
    UIFactory::Add(parent->GetRectTransform(), button);
    EXPECT_EQ(button->GetTransform()->Parent(), parent->GetTransform());
}

TEST_F(UIFactoryTest, DisabledWidgetsIgnoreClicksAndFieldsReadNumbers) {
    auto* button = UIFactory::CreateButton();
    int clicks = 0;
    button->clicked.Add([&] { ++clicks; });
    button->Click();
    button->enabled = false;
    button->Click();
    EXPECT_EQ(clicks, 1);

    auto* field = UIFactory::CreateElement(DebugWidget::Kind::IntegerField, "n");
    field->SetValue(" 12 ");
    EXPECT_EQ(field->IntValue(), 12);
    field->SetValue("twelve");
    EXPECT_EQ(field->IntValue(), 0);
    field->SetValue("0.5");
    EXPECT_FLOAT_EQ(field->FloatValue(), 0.5f);
    field->SetValue(std::nullopt);
    EXPECT_EQ(field->IntValue(), 0);
}

TEST_F(UIFactoryTest, TabsHeadingsAndSecondaryLabelsHaveTheirOwnStyles) {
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
    } cases[] = {
        {"tab", UIFactory::CreateTab(), DebugWidget::Kind::Button, engine::TextAnchor::MiddleCenter, 26, true,
         {1, 1, 1, 1}, "TabBar", 0},
        {"button", UIFactory::CreateButton(), DebugWidget::Kind::Button, engine::TextAnchor::MiddleCenter, 24, false,
         {1, 1, 1, 1}, "CommonButton", 0},
        {"title", UIFactory::CreateTitleLabel(), DebugWidget::Kind::Label, engine::TextAnchor::MiddleLeft, 28, true,
         {1, 1, 1, 1}, "", 0.5f},
        {"sub label", UIFactory::CreateSubLabel(), DebugWidget::Kind::Label, engine::TextAnchor::MiddleLeft, 26, true,
         {0.5f, 0.5f, 0.5f, 1}, "", 0},
        {"label", UIFactory::CreateLabel(), DebugWidget::Kind::Label, engine::TextAnchor::MiddleLeft, 24, false,
         {1, 1, 1, 1}, "", 0},
        {"toggle", UIFactory::CreateToggle(), DebugWidget::Kind::Toggle, engine::TextAnchor::MiddleCenter, 24, false,
         {1, 1, 1, 1}, "CommonButton", 0},
        {"text field", UIFactory::CreateTextField(), DebugWidget::Kind::TextField, engine::TextAnchor::MiddleLeft, 24,
         false, {1, 1, 1, 1}, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.widget->kind, c.kind);
        EXPECT_EQ(c.widget->alignment, c.alignment);
        EXPECT_EQ(c.widget->fontSize, c.fontSize);
        EXPECT_EQ(c.widget->bold, c.bold);
        EXPECT_EQ(c.widget->color, c.color);
        EXPECT_EQ(c.widget->styleClass, c.styleClass);
        EXPECT_EQ(c.widget->outlineWidth, c.outlineWidth);
        EXPECT_EQ(c.widget->GetTransform()->Parent(), nullptr);
    }
    EXPECT_EQ(cases[2].widget->outlineColor, (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(cases[6].widget->labelMinWidth, 0);
    EXPECT_EQ(cases[5].widget->value, "False");
    // Taps and a script's clicks find the pressable ones by their object.
    for (std::size_t i : {0u, 1u, 5u}) {
        EXPECT_NE(cases[i].widget->GetGameObject()->GetComponent<engine::Button>(), nullptr) << cases[i].name;
    }
    EXPECT_EQ(cases[4].widget->GetGameObject()->GetComponent<engine::Button>(), nullptr);
}

TEST_F(UIFactoryTest, TogglesFlipAndStepsAddTheIncrementWithinInt) {
    auto* toggle = UIFactory::CreateToggle();
    std::vector<std::optional<std::string>> seen;
    toggle->changed.Add([&](const std::optional<std::string>& v) { seen.push_back(v); });
    toggle->GetGameObject()->GetComponent<engine::Button>()->Press();
    toggle->Click();
    EXPECT_EQ(seen, (std::vector<std::optional<std::string>>{"True", "False"}));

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
        field->value = c.value;
        field->increment = c.increment;
        std::optional<std::string> raised;
        field->changed.Add([&](const std::optional<std::string>& v) { raised = v; });
        field->Step(c.steps);
        EXPECT_EQ(raised, c.after) << c.value.value_or("(none)");
    }
}

TEST_F(UIFactoryTest, AListViewMakesBindsAndDropsItsRows) {
    auto* list = UIFactory::CreateElement(DebugWidget::Kind::ListView, "List");
    int made = 0;
    list->makeItem = [&] {
        ++made;
        return UIFactory::CreateLabel();
    };
    std::vector<std::string> items = {"a", "b", "c"};
    list->bindItem = [&](DebugWidget* row, int index) { row->text = items[static_cast<std::size_t>(index)]; };
    list->fixedItemHeight = 25;
    auto texts = [&] {
        std::vector<std::string> out;
        for (auto* row : list->Children()) out.push_back(row->text);
        return out;
    };

    list->itemCount = 3;
    list->Refresh();
    EXPECT_EQ(texts(), items);
    items = {"x"};
    list->itemCount = 1;
    list->Refresh();
    EXPECT_EQ(texts(), items);
    EXPECT_EQ(made, 3) << "rows are reused";
    items = {"x", "y"};
    list->itemCount = 2;
    list->Refresh();
    EXPECT_EQ(texts(), items);
    EXPECT_EQ(made, 4);

    list->Clear();
    EXPECT_TRUE(list->Children().empty());
}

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
class OtherPage : public Page {
    std::string Title() const override { return "other"; }
};

TEST_F(UIFactoryTest, MarkedPagesAreMadeAfreshInTheOrderMarked) {
    using Pryglass::Annotation::DebugInjectorAttribute;
    DebugInjectorAttribute::Reset();
    EXPECT_FALSE(DebugInjectorAttribute::IsRegistered<Page>());
    DebugInjectorAttribute::Register<OtherPage>();
    DebugInjectorAttribute::Register<Page>();
    DebugInjectorAttribute::Register<OtherPage>();
    EXPECT_TRUE(DebugInjectorAttribute::IsRegistered<Page>());
    auto first = DebugInjectorAttribute::CreatePanels();
    auto second = DebugInjectorAttribute::CreatePanels();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->Title(), "other");
    EXPECT_EQ(first[1]->Title(), "page");
    EXPECT_NE(first[0].get(), second[0].get());
    DebugInjectorAttribute::Reset();
}

}  // namespace
