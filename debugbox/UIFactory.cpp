#include "debugbox/UIFactory.h"

#include <algorithm>

#include "engine/core/Number.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace Pryglass::Box {

void DebugWidget::Click() {
    if (enabled && visible) clicked.Invoke();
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

void DebugWidget::Refresh() {
    auto rows = Children();
    const auto count = static_cast<std::size_t>(itemCount < 0 ? 0 : itemCount);
    for (std::size_t i = count; i < rows.size(); ++i) engine::Object::DestroyImmediate(rows[i]->GetGameObject());
    rows.resize(std::min(rows.size(), count));
    while (rows.size() < count && makeItem) rows.push_back(UIFactory::Add(this, makeItem()));
    if (!bindItem) return;
    for (std::size_t i = 0; i < rows.size(); ++i) bindItem(rows[i], static_cast<int>(i));
}

DebugWidget* DebugWidget::Find(const std::string& name) const {
    auto* found = GetTransform()->FindDeep(name);
    return found ? found->GetComponent<DebugWidget>() : nullptr;
}

std::vector<DebugWidget*> DebugWidget::Children() const {
    std::vector<DebugWidget*> children;
    auto* object = GetGameObject();
    for (int i = 0; i < object->ChildCount(); ++i) {
        if (auto* widget = object->GetChild(i)->GetComponent<DebugWidget>()) children.push_back(widget);
    }
    return children;
}

void DebugWidget::Clear() {
    auto* object = GetGameObject();
    while (object->ChildCount() > 0) engine::Object::DestroyImmediate(object->GetChild(object->ChildCount() - 1));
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

DebugWidget* UIFactory::CreateTab() {
    auto* w = CreateElement(DebugWidget::Kind::Button, "Tab");
    w->alignment = engine::TextAnchor::MiddleCenter;
    w->fontSize = 26;
    w->bold = true;
    w->styleClass = "TabBar";
    return w;
}

DebugWidget* UIFactory::CreateTitleLabel() {
    auto* w = CreateLabel();
    w->fontSize = 28;
    w->bold = true;
    w->outlineColor = {0, 0, 0, 1};
    w->outlineWidth = 0.5f;
    return w;
}

DebugWidget* UIFactory::CreateSubLabel() {
    auto* w = CreateLabel();
    w->color = {0.5f, 0.5f, 0.5f, 1};
    w->fontSize = 26;
    w->bold = true;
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
