#include "debugbox/UIFactory.h"

#include "engine/core/Number.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace Pryglass::Box {

void DebugWidget::Click() {
    if (enabled) clicked.Invoke();
}

void DebugWidget::SetValue(std::optional<std::string> newValue) {
    value = std::move(newValue);
    changed.Invoke(value);
}

int DebugWidget::IntValue() const {
    int result = 0;
    return value && engine::TryParseInt(*value, result) ? result : 0;
}

float DebugWidget::FloatValue() const {
    if (!value) return 0.0f;
    float result = 0.0f;
    return engine::TryParseFloat(*value, result) ? result : 0.0f;
}

DebugWidget* UIFactory::CreateElement(DebugWidget::Kind kind, std::string name) {
    auto* object = engine::GameObject::CreateUI(std::move(name));
    auto* widget = object->AddComponent<DebugWidget>();
    widget->kind = kind;
    return widget;
}

DebugWidget* UIFactory::CreateButton() {
    auto* w = CreateElement(DebugWidget::Kind::Button, "Button");
    w->maxHeight = 40;
    w->alignment = engine::TextAnchor::MiddleCenter;
    w->fontSize = 24;
    w->styleClass = "CommonButton";
    return w;
}

DebugWidget* UIFactory::CreateEnumField(std::vector<std::string> names) {
    auto* w = CreateElement(DebugWidget::Kind::EnumField, "EnumField");
    w->choices = std::move(names);
    w->labelMinWidth = 0;
    w->fontSize = 24;
    return w;
}

DebugWidget* UIFactory::CreateLabel() {
    auto* w = CreateElement(DebugWidget::Kind::Label, "Label");
    w->alignment = engine::TextAnchor::MiddleLeft;
    w->fontSize = 24;
    return w;
}

DebugWidget* UIFactory::Add(engine::RectTransform* parent, DebugWidget* widget) {
    if (parent && widget) widget->GetTransform()->SetParent(parent, false);
    return widget;
}

DebugWidget* UIFactory::Add(DebugWidget* parent, DebugWidget* widget) {
    return Add(parent ? parent->GetRectTransform() : nullptr, widget);
}

}  // namespace Pryglass::Box
