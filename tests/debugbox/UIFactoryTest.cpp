#include <gtest/gtest.h>

#include "debugbox/UIFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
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

}  // namespace
