/*
 * Builds a full-screen overlay in code and keeps its countdown current. Open lays out the canvas,
 * shade, panel and labels, then attaches the component that holds the end time and the close
 * action. Reaching zero does not close the screen: it goes either through its button, which runs
 * the close action, or through Dismiss, which drops that action.
 */
#include "platform/android/adplugin/TestAdScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TemplateSprite.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace platform::android {
namespace {

const engine::Color kInk(0.20f, 0.16f, 0.14f, 1.0f);

void Stretch(engine::RectTransform* rect) {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
}

// A child of `size` whose centre sits `y` units above its parent's centre.
engine::GameObject* Place(const char* name, engine::Transform* parent, engine::Vector2 size, float y) {
    auto* object = engine::GameObject::CreateUI(name, parent);
    auto* rect = object->GetRectTransform();
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    // Both anchors share one point, so the size delta is the object's full size.
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({0, y});
    return object;
}

engine::Image* Picture(engine::GameObject* object, const char* address, engine::Image::Type type) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(engine::LoadTemplateSprite(address));
    image->SetType(type);
    return image;
}

engine::Text* Label(engine::GameObject* object, const std::string& text, int size, bool bold) {
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    // Text that is too long shrinks instead of spilling over: a unit line of size 40 may go down
    // to 20. The sizes passed in should therefore stay at 20 or more.
    label->SetResizeTextForBestFit(true);
    label->SetResizeTextMinSize(20);
    label->SetResizeTextMaxSize(size);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetSupportRichText(false);  // a unit id may hold any characters
    label->SetColor(kInk);
    if (bold) label->SetFontStyle(engine::FontStyle::Bold);
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace

TestAdScreen* TestAdScreen::Open(const std::string& unitId, bool rewarded, double endsAt, std::function<void()> onClose) {
    auto* root = engine::GameObject::CreateUI(ObjectName);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(SortingOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 2135});
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    // Width and height weigh equally in the scale. The sizes and offsets below are in units of the
    // 1080 by 2135 layout.
    scaler->SetMatchWidthOrHeight(0.5f);
    // Keeps the overlay alive when the game changes scene during a show.
    engine::Scene::Instance().DontDestroyOnLoad(root);

    // The shade takes every touch, as the ad's own screen would.
    auto* shade = engine::GameObject::CreateUI("Shade", root->GetTransform());
    // Must come before the wider offsets below, because it sets all the offsets to zero.
    Stretch(shade->GetRectTransform());
    // Past the screen's edges, so its rounded corners never show.
    shade->GetRectTransform()->SetOffsetMin({-60, -60});
    shade->GetRectTransform()->SetOffsetMax({60, 60});
    Picture(shade, "Panels/Shade.png", engine::Image::Type::Sliced);

    auto* panel = Place("Panel", root->GetTransform(), {900, 1000}, 0);
    Picture(panel, "Panels/Dialog.png", engine::Image::Type::Sliced);
    // The panel's top edge lies at 500 and the title spans 380 to 580, so it stands 80 units out
    // above the panel. Title and icon take no touches themselves.
    Picture(Place("Title", panel->GetTransform(), {720, 200}, 480), "AdPlugin/TestAd.png", engine::Image::Type::Simple)
        ->SetRaycastTarget(false);
    Picture(Place("Icon", panel->GetTransform(), {224, 224}, 170), "Icons/Video.png", engine::Image::Type::Simple)
        ->SetRaycastTarget(false);
    Label(Place("Kind", panel->GetTransform(), {780, 90}, -20), rewarded ? "Rewarded test ad" : "Interstitial test ad", 52,
          true);
    Label(Place("Unit", panel->GetTransform(), {780, 80}, -120), "Unit " + unitId, 40, false);

    auto* screen = root->AddComponent<TestAdScreen>();
    screen->endsAt_ = endsAt;
    screen->onClose_ = std::move(onClose);
    screen->countdown_ = Label(Place("Countdown", panel->GetTransform(), {780, 90}, -230), "", 44, false);

    auto* close = Place(CloseButtonName, panel->GetTransform(), {150, 150}, 0);
    auto* closeRect = close->GetRectTransform();
    // Moves the button from the centre Place gave it to the panel's top right corner. Its centre
    // sits 40 units in from both edges, so half its width of 150 reaches 35 units past them.
    closeRect->SetAnchorMin({1, 1});
    closeRect->SetAnchorMax({1, 1});
    closeRect->SetAnchoredPosition({-40, -40});
    auto* face = Picture(close, "ItemButton/1/Close.png", engine::Image::Type::Simple);
    auto* button = close->AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    // The raw pointer holds because the button is a descendant of the object that carries the
    // screen component, and is destroyed along with it.
    button->onClick.AddListener([screen] { screen->OnCloseClicked(); });

    // Fills the empty countdown label now instead of at the first Update.
    screen->Refresh();
    return screen;
}

int TestAdScreen::SecondsLeft() const {
    // Rounds up, so 4.2 seconds left show as 5 and zero appears only once the end is reached. Past
    // the end it stays at zero.
    return std::max(0, static_cast<int>(std::ceil(endsAt_ - engine::Time::RealtimeSinceStartup())));
}

void TestAdScreen::Update() { Refresh(); }

void TestAdScreen::Refresh() {
    const int left = SecondsLeft();
    // The text is rebuilt only when the whole second changes. The initial -1 is a value
    // SecondsLeft cannot return, so the first call writes the label.
    if (left == shown_ || countdown_ == nullptr) return;
    shown_ = left;
    countdown_->SetText("Closes in " + std::to_string(left) + " s");
}

void TestAdScreen::OnCloseClicked() {
    // Taken out first because Dismiss clears the member. The action then runs with the screen
    // already inactive, and a second click finds nothing to run.
    auto onClose = std::move(onClose_);
    onClose_ = nullptr;
    Dismiss();
    if (onClose) onClose();
}

void TestAdScreen::Dismiss() {
    // A show ended by the caller must not report a close by the player.
    onClose_ = nullptr;
    // Gone from the screen and from a script's clicks now; the object goes
    // at the frame's end.
    GetGameObject()->SetActive(false);
    engine::Object::Destroy(GetGameObject());
}

}  // namespace platform::android
