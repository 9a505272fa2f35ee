/*
 * Builds the startup failure screen entirely in code, with no view template to load. Show hangs a
 * full-screen shade under the UI manager's root, centres a panel on it and fills that with a
 * title, the caller's message, a hint and a button that quits the player. Box places the
 * fixed-size parts and Stretch those that fill their parent.
 */
#include "game/ui/shell/UIStartupError.h"

#include "engine/core/Player.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/window/UIManager.h"

namespace {

const engine::Color kShade(0.09f, 0.11f, 0.15f, 0.94f);
const engine::Color kPanel(0.97f, 0.95f, 0.90f, 1.0f);
const engine::Color kInk(0.20f, 0.16f, 0.14f, 1.0f);
const engine::Color kAccent(0.80f, 0.33f, 0.22f, 1.0f);

// Anchors at opposite corners with zero offsets make the rectangle follow its parent's size.
void Stretch(engine::RectTransform* rt) {
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
}

// A box of `size` whose centre sits `y` units above its parent's centre.
engine::GameObject* Box(const char* name, engine::Transform* parent, engine::Vector2 size, float y) {
    auto* go = engine::GameObject::CreateUI(name, parent);
    auto* rt = go->GetRectTransform();
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({0, y});
    return go;
}

engine::Text* Label(engine::GameObject* go, const std::string& text, int size, engine::Color color, bool bold) {
    auto* label = go->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    // Long text shrinks from the requested size down to 18 to fit its box.
    label->SetResizeTextForBestFit(true);
    label->SetResizeTextMinSize(18);
    label->SetResizeTextMaxSize(size);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetSupportRichText(false);  // the message may hold any characters
    label->SetColor(color);
    if (bold) label->SetFontStyle(engine::FontStyle::Bold);
    // Labels take no touches, so a press on the button's caption reaches the button's image.
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace

engine::GameObject* UIStartupError::Show(const std::string& message) {
    auto* ui = UI::UIManager::Instance();
    // Without a UI root there is nothing to attach to, so callers must expect null.
    if (ui == nullptr || ui->UIRoot() == nullptr) return nullptr;

    auto* root = engine::GameObject::CreateUI("UIStartupError", ui->UIRoot());
    Stretch(root->GetRectTransform());
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(32000);  // above every window
    root->AddComponent<engine::Image>()->SetColor(kShade);  // and it takes every touch

    auto* panel = Box("Panel", root->GetTransform(), {940, 1100}, 40);
    panel->AddComponent<engine::Image>()->SetColor(kPanel);
    // The panel reaches 550 above its centre and the stripe is 24 high, so 550 - 12 = 538 sets it
    // flush with the top edge.
    auto* stripe = Box("Stripe", panel->GetTransform(), {940, 24}, 538);
    stripe->AddComponent<engine::Image>()->SetColor(kAccent);

    Label(Box("Title", panel->GetTransform(), {820, 120}, 410), "Quillmarsh could not start", 60, kInk, true);
    // Spans 300 down to -220, between the title's lower edge at 350 and the hint's upper edge at
    // -230; changing one height means moving its neighbours.
    Label(Box("Message", panel->GetTransform(), {820, 520}, 40), message, 40, kInk, false);
    Label(Box("Hint", panel->GetTransform(), {820, 140}, -300),
          "The game's files may be damaged; installing the game again restores them.", 32, kInk, false);

    auto* quit = Box("btn_Quit", panel->GetTransform(), {420, 130}, -450);
    auto* face = quit->AddComponent<engine::Image>();
    face->SetColor(kAccent);
    auto* button = quit->AddComponent<engine::Button>();
    // The image is both the button's visible face and the graphic it tints for its states.
    button->SetTargetGraphic(face);
    button->onClick.AddListener([] { engine::Player::Instance().Quit(); });
    auto* caption = engine::GameObject::CreateUI("Text", quit->GetTransform());
    Stretch(caption->GetRectTransform());
    Label(caption, "Close", 48, engine::Color(1, 1, 1, 1), true);

    root->GetTransform()->SetAsLastSibling();
    return root;
}
