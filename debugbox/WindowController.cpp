#include "debugbox/WindowController.h"

#include <algorithm>

#include "debugbox/DebugBoxToolKit.h"
#include "debugbox/UIFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace Pryglass {

namespace {

constexpr float kTitleHeight = 84;

engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    auto* object = engine::GameObject::CreateUI(name);
    object->GetTransform()->SetParent(parent->GetTransform(), false);
    return object;
}

void Place(engine::GameObject* object, engine::Vector2 anchorMin, engine::Vector2 anchorMax, engine::Vector2 offsetMin,
           engine::Vector2 offsetMax) {
    auto* rect = object->GetRectTransform();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
}

}  // namespace

WindowController::~WindowController() {
    if (subPanel_) {
        subPanel_->OnDisable();
        subPanel_->OnDestroy();
    }
    // Hidden at once, so nothing in it takes a tap; gone at the frame's end,
    // since this may run inside a click of its own close button.
    if (auto* window = window_.Get()) {
        window->SetActive(false);
        engine::Object::Destroy(window);
    }
}

engine::RectTransform* WindowController::SubContainer() const {
    auto* container = container_.Get();
    return container ? container->GetRectTransform() : nullptr;
}

void WindowController::Build() {
    auto* layer = DebugBoxToolKit::WindowLayer();
    auto* window = engine::GameObject::CreateUI("DebugWindow");
    window->GetTransform()->SetParent(layer, false);
    window_ = window;
    const float height = kTitleHeight + static_cast<float>(std::max(200, subPanel_->Height()));
    auto* rect = window->GetRectTransform();
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetOffsetMin({12, -110 - height});
    rect->SetOffsetMax({-12, -110});

    // Two layers of the dark glass: the game's busy screens stay faint
    // behind the rows.
    for (const char* name : {"_Back", "_Glass"}) {
        auto* back = Child(window, name);
        Place(back, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto* shade = back->AddComponent<engine::Image>();
        shade->SetType(engine::Image::Type::Sliced);
        shade->SetSprite(Box::UIFactory::Picture("Panels/Shade.png"));
    }

    auto* title = Child(window, "Title");
    Place(title, {0, 1}, {1, 1}, {24, -kTitleHeight}, {-90, 0});
    auto* text = title->AddComponent<engine::Text>();
    text->SetRaycastTarget(false);
    text->SetText(title_);
    text->SetFontSize(30);
    text->SetFontStyle(engine::FontStyle::Bold);
    text->SetAlignment(engine::TextAnchor::MiddleLeft);

    auto* close = Box::UIFactory::CreateButton();
    close->GetGameObject()->SetName("DebugClose");
    close->GetTransform()->SetParent(window->GetTransform(), false);
    Place(close->GetGameObject(), {1, 1}, {1, 1}, {-80, -76}, {-12, -8});
    close->picture = "ItemButton/1/Close.png";
    close->clicked.Add([this] { DebugBoxToolKit::CloseWindow(this); });
    close->Present();

    auto* container = Child(window, "SubContainer");
    Place(container, {0, 0}, {1, 1}, {20, 16}, {-20, -kTitleHeight});
    auto* group = container->AddComponent<engine::VerticalLayoutGroup>();
    group->SetChildForceExpandHeight(false);
    container_ = container;
}

void WindowController::AttachPanel(std::unique_ptr<Box::IUIDebugPanel> panel) {
    if (!panel) return;
    subPanel_ = std::move(panel);
    title_ = subPanel_->Title();
    Build();
    subPanel_->OnInitialized();
    subPanel_->OnEnable();
    subPanel_->OnCreateView(SubContainer());
    // The panel's widgets get their look now, not a frame late.
    if (auto* container = container_.Get()) {
        for (int i = 0; i < container->ChildCount(); ++i) {
            if (auto* widget = container->GetChild(i)->GetComponent<Box::DebugWidget>()) widget->Present();
        }
    }
}

}  // namespace Pryglass
