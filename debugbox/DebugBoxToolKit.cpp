#include "debugbox/DebugBoxToolKit.h"

#include <algorithm>
#include <cstdint>

#include "debugbox/UIFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace Pryglass {
namespace {

struct Dialog {
    std::uint64_t id;
    std::shared_ptr<MessageSlice> slice;
    engine::EventHandle closeHandler;
};

struct State {
    std::vector<std::unique_ptr<WindowController>> windows;
    std::vector<AlertMessage> alerts;
    std::vector<Dialog> dialogs;
    std::uint64_t nextDialog = 0;
    engine::Ref<engine::GameObject> overlay;
    engine::Ref<engine::GameObject> layer;
    engine::Ref<engine::GameObject> shrink;
    engine::Event<const AlertMessage&> alertRaised;
};

// Never destroyed: at exit its windows' panels would reach statics (the
// registry, the engine) already gone.
State& S() {
    static State* s = new State;
    return *s;
}

void CloseDialog(std::uint64_t id) {
    auto& dialogs = S().dialogs;
    auto it = std::find_if(dialogs.begin(), dialogs.end(), [&](const Dialog& d) { return d.id == id; });
    if (it == dialogs.end()) return;
    auto closing = std::move(*it);
    dialogs.erase(it);
    if (closing.slice) closing.slice->CloseEvent().Remove(closing.closeHandler);
}

// Above the game's windows, but under its toasts (999), so the toast an
// option shows stays readable. The box's sizes are its own small ones, so it
// draws at half the game's design size: twice as large on screen.
constexpr int kOverlayOrder = 998;

engine::GameObject* Overlay() {
    if (auto* overlay = S().overlay.Get()) return overlay;
    auto* overlay = engine::GameObject::CreateUI("DebugBoxCanvas");
    overlay->SetActive(false);
    auto* canvas = overlay->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kOverlayOrder);
    auto* scaler = overlay->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({540, 1068});
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    scaler->SetMatchWidthOrHeight(0.5f);
    auto* layer = engine::GameObject::CreateUI("Windows");
    layer->GetTransform()->SetParent(overlay->GetTransform(), false);
    auto* rect = layer->GetRectTransform();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    overlay->SetActive(true);
    S().overlay = overlay;
    S().layer = layer;
    return overlay;
}

}  // namespace

namespace {

// On the right edge, clear of the game's top bar; with a window open, in the
// window's title bar beside its close button, so it covers no row.
void PlaceShrink() {
    auto* shrink = S().shrink.Get();
    if (!shrink) return;
    auto* rect = shrink->GetRectTransform();
    if (S().windows.empty()) {
        rect->SetAnchorMin({1, 0.7f});
        rect->SetAnchorMax({1, 0.7f});
        rect->SetOffsetMin({-70, -32});
        rect->SetOffsetMax({-6, 32});
    } else {
        rect->SetAnchorMin({1, 1});
        rect->SetAnchorMax({1, 1});
        rect->SetOffsetMin({-164, -186});
        rect->SetOffsetMax({-100, -122});
    }
}

}  // namespace

engine::Transform* DebugBoxToolKit::WindowLayer() {
    Overlay();
    return S().layer.Get()->GetTransform();
}

void DebugBoxToolKit::ShowShrink(bool show, std::function<void()> onClick) {
    if (!show) {
        if (auto* shrink = S().shrink.Get()) {
            shrink->SetActive(false);
            engine::Object::Destroy(shrink);
        }
        S().shrink = nullptr;
        return;
    }
    if (S().shrink.Get()) return;
    auto* button = Box::UIFactory::CreateButton();
    auto* object = button->GetGameObject();
    object->SetName("Shrink");
    object->GetTransform()->SetParent(Overlay()->GetTransform(), false);  // after the windows: above them
    button->picture = "ItemButton/1/Settings.png";
    if (onClick) button->clicked.Add(std::move(onClick));
    button->Present();
    S().shrink = object;
    PlaceShrink();
}

engine::GameObject* DebugBoxToolKit::Shrink() { return S().shrink.Get(); }

void DebugBoxToolKit::OpenWindow(std::unique_ptr<Box::IUIDebugPanel> panel) {
    auto window = std::make_unique<WindowController>();
    auto* raw = window.get();
    S().windows.push_back(std::move(window));
    raw->AttachPanel(std::move(panel));
    PlaceShrink();
}

void DebugBoxToolKit::Alert(const std::string& message, MessageType type) {
    S().alerts.push_back({message, type});
    const AlertMessage shown = S().alerts.back();  // a listener may alert again
    S().alertRaised.Invoke(shown);
}

engine::Event<const AlertMessage&>& DebugBoxToolKit::AlertRaised() { return S().alertRaised; }

const std::vector<std::unique_ptr<WindowController>>& DebugBoxToolKit::Windows() { return S().windows; }

void DebugBoxToolKit::CloseWindow(const WindowController* window) {
    auto& windows = S().windows;
    auto it = std::find_if(windows.begin(), windows.end(), [&](const auto& w) { return w.get() == window; });
    if (it == windows.end()) return;
    auto closing = std::move(*it);  // its panel's hooks may open or close other windows
    windows.erase(it);
    PlaceShrink();
}

void DebugBoxToolKit::Message(std::shared_ptr<MessageSlice> slice) {
    const auto id = ++S().nextDialog;
    engine::EventHandle handler = 0;
    if (slice) handler = slice->CloseEvent().Add([id] { CloseDialog(id); });
    S().dialogs.push_back({id, std::move(slice), handler});
}

const std::vector<AlertMessage>& DebugBoxToolKit::Alerts() { return S().alerts; }

std::vector<std::shared_ptr<MessageSlice>> DebugBoxToolKit::Messages() {
    std::vector<std::shared_ptr<MessageSlice>> slices;
    for (const auto& d : S().dialogs) slices.push_back(d.slice);
    return slices;
}

void DebugBoxToolKit::CloseMessage(std::size_t index) {
    if (index < S().dialogs.size()) CloseDialog(S().dialogs[index].id);
}

void DebugBoxToolKit::Reset() {
    auto windows = std::move(S().windows);
    S().windows.clear();
    windows.clear();
    S().alerts.clear();
    while (!S().dialogs.empty()) CloseDialog(S().dialogs.front().id);
    if (auto* overlay = S().overlay.Get()) engine::Object::DestroyImmediate(overlay);
    S().overlay = nullptr;
    S().layer = nullptr;
    S().shrink = nullptr;
}

}  // namespace Pryglass
