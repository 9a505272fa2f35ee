#include "debugbox/UIFactory.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Number.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Pryglass::Box {

namespace {

// The box's pictures, loaded once; none where the catalogue lacks them
// (tests without assets), so a widget then shows its text only.
engine::SpritePtr LoadPicture(const std::string& address) {
    static std::map<std::string, engine::SpritePtr> cache;
    auto it = cache.find(address);
    if (it != cache.end()) return it->second;
    engine::SpritePtr sprite;
    auto& catalog = engine::AssetCatalog::Instance();
    if (catalog.IsInitialized()) {
        if (auto location = catalog.Find(address)) {
            try {
                auto handle = catalog.Load<engine::Sprite>(*location);
                sprite = handle.WaitForCompletion();
            } catch (...) {
                sprite = nullptr;
            }
        }
    }
    cache[address] = sprite;
    return sprite;
}

const engine::Color kInk{0.18f, 0.2f, 0.24f, 1};  // text on the white field faces

engine::RectTransform* Stretch(engine::GameObject* object, float inset) {
    auto* rect = object->GetRectTransform();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({inset, 0});
    rect->SetOffsetMax({-inset, 0});
    return rect;
}

engine::GameObject* Part(engine::GameObject* owner, const char* name) {
    auto* found = owner->GetTransform()->Find(name);
    if (found) return found->GetGameObject();
    auto* part = engine::GameObject::CreateUI(name);
    part->GetTransform()->SetParent(owner->GetTransform(), false);
    return part;
}

engine::Text* AddText(engine::GameObject* object) {
    auto* text = object->AddComponent<engine::Text>();
    text->SetRaycastTarget(false);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    return text;
}

void StyleText(engine::Text* text, const DebugWidget& w, const std::string& content, engine::Color color) {
    text->SetText(content);
    text->SetFontSize(w.fontSize);
    text->SetFontStyle(w.bold ? engine::FontStyle::Bold : engine::FontStyle::Normal);
    text->SetAlignment(w.alignment);
    text->SetColor(color);
}

bool IsField(DebugWidget::Kind kind) {
    return kind == DebugWidget::Kind::TextField || kind == DebugWidget::Kind::IntegerField ||
           kind == DebugWidget::Kind::FloatField || kind == DebugWidget::Kind::EnumField;
}

// Taps and scripted clicks reach a widget through an engine Button on it.
void AddButton(DebugWidget* widget) {
    auto* button = widget->GetGameObject()->AddComponent<engine::Button>();
    button->onClick.AddListener([widget] { widget->Click(); });
}

}  // namespace

engine::SpritePtr UIFactory::Picture(const std::string& address) { return LoadPicture(address); }

void DebugWidget::LateUpdate() {
    // The outermost widget brings its whole tree in step.
    auto* parent = GetTransform()->Parent();
    if (parent && parent->GetGameObject()->GetComponent<DebugWidget>()) return;
    Present();
}

void DebugWidget::Click() {
    if (!enabled || !visible) return;
    if (kind == Kind::Toggle) {
        SetValue(IsOn() ? "False" : "True");
    } else if (kind == Kind::EnumField && !choices.empty()) {
        auto at = value ? std::find(choices.begin(), choices.end(), *value) : choices.end();
        SetValue(at == choices.end() || at + 1 == choices.end() ? choices.front() : *(at + 1));
    }
    clicked.Invoke();
}

void DebugWidget::Step(int steps) {
    if (!enabled || !visible || !value) return;
    int current = 0;
    if (!engine::TryParseInt(*value, current) || value->find_first_not_of("-0123456789") != std::string::npos) return;
    const double next = static_cast<double>(current) + increment * steps;
    if (!std::isfinite(next) || next < std::numeric_limits<int>::min() || next > std::numeric_limits<int>::max()) {
        return;
    }
    SetValue(std::to_string(static_cast<int>(std::llround(next))));
}

void DebugWidget::Present() {
    if (!dressed_) Dress();
    Sync();
    for (auto* child : Children()) {
        child->GetGameObject()->SetActive(child->visible);
        if (child->visible) child->Present();
    }
}

void DebugWidget::Dress() {
    dressed_ = true;
    auto* object = GetGameObject();
    auto* layout = object->GetComponent<engine::LayoutElement>();
    if (!layout) layout = object->AddComponent<engine::LayoutElement>();
    switch (kind) {
        case Kind::Element:
        case Kind::ScrollView:
        case Kind::ListView: {
            engine::HorizontalOrVerticalLayoutGroup* group = nullptr;
            if (row) {
                group = object->AddComponent<engine::HorizontalLayoutGroup>();
                group->SetChildForceExpandWidth(false);
                group->SetChildAlignment(engine::TextAnchor::MiddleLeft);
            } else {
                group = object->AddComponent<engine::VerticalLayoutGroup>();
                group->SetChildForceExpandHeight(false);
            }
            group->SetSpacing(8);
            break;
        }
        case Kind::Label: {
            auto* text = AddText(object);
            text->SetResizeTextForBestFit(true);  // a long name shrinks to its row
            text->SetResizeTextMinSize(12);
            break;
        }
        case Kind::Button:
        case Kind::Toggle: {
            auto* image = object->AddComponent<engine::Image>();
            image->SetType(picture.empty() ? engine::Image::Type::Sliced : engine::Image::Type::Simple);
            image->SetPreserveAspect(!picture.empty());
            if (auto* button = object->GetComponent<engine::Button>()) button->SetTargetGraphic(image);
            Stretch(Part(object, "_Text"), 8);
            auto* text = AddText(Part(object, "_Text"));
            // A long name in a narrow tab shrinks rather than breaking a word.
            text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
            text->SetResizeTextForBestFit(true);
            text->SetResizeTextMinSize(12);
            break;
        }
        default: {
            auto* group = object->AddComponent<engine::HorizontalLayoutGroup>();
            group->SetChildForceExpandWidth(false);
            group->SetSpacing(8);
            auto* label = Part(object, "_Label");
            AddText(label);
            label->AddComponent<engine::LayoutElement>();
            auto* input = Part(object, "_Input");
            input->AddComponent<engine::LayoutElement>()->SetFlexibleWidth(1);
            auto* face = input->AddComponent<engine::Image>();
            face->SetType(engine::Image::Type::Sliced);
            auto* inside = Part(input, "_Text");
            Stretch(inside, 14);
            auto* text = AddText(inside);
            if (kind == Kind::EnumField) {
                if (auto* button = object->GetComponent<engine::Button>()) button->SetTargetGraphic(face);
            } else {
                auto* field = input->AddComponent<engine::InputField>();
                field->SetTextComponent(text);
                field->SetTargetGraphic(face);
                field->OnEndEdit.Add([this](const std::string& typed) {
                    if (!value || typed != *value) SetValue(typed);
                });
            }
            break;
        }
    }
}

void DebugWidget::Sync() {
    auto* object = GetGameObject();
    if (auto* layout = object->GetComponent<engine::LayoutElement>()) {
        const bool control = kind == Kind::Button || kind == Kind::Toggle || IsField(kind);
        float height = kind == Kind::Label ? static_cast<float>(fontSize) + 12 : (control ? 40.0f : -1.0f);
        if (maxHeight > 0 && height > maxHeight) height = maxHeight;
        if (fixedItemHeight > 0 && kind == Kind::ListView) height = fixedItemHeight * static_cast<float>(itemCount);
        layout->SetPreferredHeight(height);
        layout->SetMinHeight(height);
        if (minWidth > 0) layout->SetMinWidth(minWidth);
        // Tabs share their bar by their grow weights alone, not by the width
        // of their picture.
        if (styleClass == "TabBar" && flexGrow > 0) layout->SetPreferredWidth(0);
        layout->SetFlexibleWidth(flexGrow > 0 ? flexGrow : -1);
        layout->SetFlexibleHeight(0);  // rows keep their own height; the page's rest stays empty
    }
    auto* button = object->GetComponent<engine::Button>();
    if (button) button->SetInteractable(enabled);
    switch (kind) {
        case Kind::Label:
            if (auto* text = object->GetComponent<engine::Text>()) {
                StyleText(text, *this, this->text.empty() ? value.value_or("") : this->text, color);
                text->SetResizeTextMaxSize(fontSize);
            }
            break;
        case Kind::Button:
        case Kind::Toggle: {
            const bool tab = styleClass == "TabBar";
            std::string picture = "Buttons/Primary.png";
            if (!enabled || (kind == Kind::Toggle && !IsOn())) picture = "Buttons/PrimaryGrey.png";
            if (tab && selected) picture = "Buttons/Gold.png";
            if (!this->picture.empty()) picture = this->picture;
            if (auto* image = object->GetComponent<engine::Image>()) {
                if (image->GetSprite() != LoadPicture(picture)) image->SetSprite(LoadPicture(picture));
            }
            std::string shown = this->text;
            if (kind == Kind::Toggle) shown = IsOn() ? "True" : "False";
            if (auto* part = object->GetTransform()->Find("_Text")) {
                if (auto* text = part->GetGameObject()->GetComponent<engine::Text>()) {
                    StyleText(text, *this, shown, color);
                    text->SetResizeTextMaxSize(fontSize);
                }
            }
            break;
        }
        case Kind::Element:
        case Kind::ScrollView:
        case Kind::ListView: break;
        default: {
            auto* label = object->GetTransform()->Find("_Label");
            if (label) {
                label->GetGameObject()->SetActive(!this->text.empty());
                if (auto* text = label->GetGameObject()->GetComponent<engine::Text>()) {
                    StyleText(text, *this, this->text, color);
                }
                if (auto* layout = label->GetGameObject()->GetComponent<engine::LayoutElement>()) {
                    layout->SetPreferredWidth(labelMinWidth > 0 ? labelMinWidth : 220);
                }
            }
            auto* input = object->GetTransform()->Find("_Input");
            if (!input) break;
            const std::string picture = enabled ? "Buttons/Secondary.png" : "Buttons/SecondaryGrey.png";
            if (auto* face = input->GetGameObject()->GetComponent<engine::Image>()) {
                if (face->GetSprite() != LoadPicture(picture)) face->SetSprite(LoadPicture(picture));
            }
            std::string shown = value.value_or("");
            if (kind == Kind::EnumField) shown += "  \u25BE";
            auto* field = input->GetGameObject()->GetComponent<engine::InputField>();
            if (field) {
                field->SetInteractable(enabled);
                if (!field->IsFocused() && field->GetText() != shown) field->SetTextWithoutNotify(shown);
            }
            if (auto* part = input->Find("_Text")) {
                if (auto* text = part->GetGameObject()->GetComponent<engine::Text>()) {
                    auto align = *this;
                    align.alignment = engine::TextAnchor::MiddleLeft;
                    StyleText(text, align, field ? field->GetText() : shown, kInk);
                }
            }
            break;
        }
    }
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

namespace {

// The common button's look: at most 40 high, text centred, white, size 24.
DebugWidget* CommonButton(DebugWidget::Kind kind, std::string name) {
    auto* w = UIFactory::CreateElement(kind, std::move(name));
    w->maxHeight = 40;
    w->alignment = engine::TextAnchor::MiddleCenter;
    w->fontSize = 24;
    w->styleClass = "CommonButton";
    AddButton(w);
    return w;
}

}  // namespace

DebugWidget* UIFactory::CreateButton() { return CommonButton(DebugWidget::Kind::Button, "Button"); }

DebugWidget* UIFactory::CreateToggle() {
    auto* w = CommonButton(DebugWidget::Kind::Toggle, "Toggle");
    w->value = "False";
    return w;
}

DebugWidget* UIFactory::CreateTextField(DebugWidget::Kind kind) {
    if (kind != DebugWidget::Kind::IntegerField && kind != DebugWidget::Kind::FloatField) {
        kind = DebugWidget::Kind::TextField;
    }
    auto* w = CreateElement(kind, "TextField");
    w->labelMinWidth = 0;
    w->fontSize = 24;
    return w;
}

DebugWidget* UIFactory::CreateTab() {
    auto* w = CreateElement(DebugWidget::Kind::Button, "Tab");
    w->alignment = engine::TextAnchor::MiddleCenter;
    w->fontSize = 26;
    w->bold = true;
    w->styleClass = "TabBar";
    AddButton(w);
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
    AddButton(w);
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
