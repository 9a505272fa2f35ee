/*
 * Keeps one overlay canvas with three layers and puts the box, the windows and the dialogs on
 * them. All of it hangs on the single State behind S(): whatever opens something goes through a
 * layer getter, which builds the overlay when there is none, while the queries only read the
 * layers and find nothing before that. The lists of open windows and dialogs are not stored but
 * read from the layers' children each time, so there is no second record to keep in step.
 */
#include "debugbox/DebugBoxToolKit.h"

#include <algorithm>

#include "debugbox/DebugController.h"
#include "debugbox/MessageController.h"
#include "debugbox/WindowController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace Pryglass {
namespace {

struct State {
    std::vector<AlertMessage> alerts;
    engine::Ref<engine::GameObject> overlay;
    engine::Ref<engine::GameObject> boxLayer;
    engine::Ref<engine::GameObject> windowLayer;
    engine::Ref<engine::GameObject> dialogLayer;
    engine::Ref<DebugController> debugger;
    engine::Event<const AlertMessage&> alertRaised;
};

// Never destroyed: at exit its windows' panels would reach statics (the
// registry, the engine) already gone.
State& S() {
    static State* s = new State;
    return *s;
}

// Above the game's windows, but under its toasts (999), so the toast an
// option shows stays readable. The box's sizes are its own small ones, so it
// draws at half the game's design size: twice as large on screen.
constexpr int kOverlayOrder = 998;

// Anchors at 0 and 1 with zero offsets stretch the layer over the whole overlay, so it follows
// when the canvas changes size.
engine::GameObject* Layer(engine::GameObject* overlay, const char* name) {
    auto* layer = engine::GameObject::CreateUI(name);
    layer->GetTransform()->SetParent(overlay->GetTransform(), false);
    auto* rect = layer->GetRectTransform();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return layer;
}

engine::GameObject* MakeOverlay() {
    if (auto* overlay = S().overlay.Get()) return overlay;
    auto* overlay = engine::GameObject::CreateUI("DebugBoxCanvas");
    // Kept inactive until the canvas, the scaler and the layers are set up, so nothing runs or
    // draws with half its settings.
    overlay->SetActive(false);
    auto* canvas = overlay->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kOverlayOrder);
    auto* scaler = overlay->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // The starting size only: DebugBridge::AdaptOrientation replaces it to suit the screen's
    // orientation. The match of 0.5 below weighs width and height equally.
    scaler->SetReferenceResolution({540, 1068});
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    scaler->SetMatchWidthOrHeight(0.5f);
    // The order of these three calls is the drawing order: later siblings lie on top, so dialogs
    // cover windows and windows cover the box.
    S().boxLayer = Layer(overlay, "Box");
    S().windowLayer = Layer(overlay, "Windows");
    S().dialogLayer = Layer(overlay, "Dialogs");
    engine::Scene::Instance().DontDestroyOnLoad(overlay);
    overlay->SetActive(true);
    S().overlay = overlay;
    return overlay;
}

// Children come in the order they were added, which gives the callers oldest first. A closed
// window can still be a child for a while, hence the IsClosed test. The result is a list of its
// own, so a caller may close windows while walking it.
template <typename T>
std::vector<T*> Open(engine::GameObject* layer) {
    std::vector<T*> open;
    if (!layer) return open;
    for (int i = 0; i < layer->ChildCount(); ++i) {
        auto* window = layer->GetChild(i)->GetComponent<T>();
        if (window && !window->IsClosed()) open.push_back(window);
    }
    return open;
}

}  // namespace

engine::RectTransform* DebugBoxToolKit::Overlay() { return MakeOverlay()->GetRectTransform(); }

engine::RectTransform* DebugBoxToolKit::BoxLayer() {
    MakeOverlay();
    return S().boxLayer.Get()->GetRectTransform();
}

engine::RectTransform* DebugBoxToolKit::WindowLayer() {
    MakeOverlay();
    return S().windowLayer.Get()->GetRectTransform();
}

engine::RectTransform* DebugBoxToolKit::DialogLayer() {
    MakeOverlay();
    return S().dialogLayer.Get()->GetRectTransform();
}

// A box already being destroyed counts as none, so Run makes a new one instead of moving the old.
DebugController* DebugBoxToolKit::Debugger() {
    auto* box = S().debugger.Get();
    return box && !box->IsDestroy() ? box : nullptr;
}

void DebugBoxToolKit::Run(engine::Vector2 position) {
    if (auto* box = Debugger()) {
        box->MoveShrink(position);
        return;
    }
    auto* object = engine::GameObject::CreateUI("Pryglass", BoxLayer());
    auto* box = object->AddComponent<DebugController>();
    S().debugger = box;
    box->MoveShrink(position);
}

void DebugBoxToolKit::DestroyBox() {
    auto* box = Debugger();
    // Cleared only after the pointer was read, and before Dismantle, so code that Dismantle
    // reaches already finds no box.
    S().debugger = nullptr;
    if (!box) return;
    // Gone for every caller now; its objects at the frame's end, since this
    // may run inside a click of its own.
    box->Dismantle();
    box->GetGameObject()->SetActive(false);
    engine::Object::Destroy(box->GetGameObject());
}

// The comparison guards a newer box: if box A is replaced by B and A's farewell comes late,
// Forget(A) leaves B in place.
void DebugBoxToolKit::Forget(const DebugController* box) {
    // None: whichever box there is.
    if (!box || S().debugger.Get() == box || !S().debugger.Get()) S().debugger = nullptr;
}

// The panel must not be null, as its title names the object. The title is read before the move,
// after which the window's controller owns the panel.
void DebugBoxToolKit::OpenWindow(std::unique_ptr<Box::IUIDebugPanel> panel) {
    auto* object = engine::GameObject::CreateUI(panel->Title(), WindowLayer());
    object->AddComponent<WindowController>()->AttachPanel(std::move(panel));
}

void DebugBoxToolKit::Alert(const std::string& message, MessageType type) {
    auto& alerts = S().alerts;
    alerts.push_back({message, type});
    // Drops from the front, the oldest first: with 101 alerts, end() - 100 is the second one, so
    // exactly one goes.
    if (alerts.size() > kKeptAlerts) alerts.erase(alerts.begin(), alerts.end() - kKeptAlerts);
    // A nested Alert may grow or trim the vector, which would leave a reference into it dangling.
    // As listeners run before the dialog is made, the nested alert's dialog is the older of the
    // two.
    const AlertMessage shown = alerts.back();  // a listener may alert again
    S().alertRaised.Invoke(shown);
    auto* object = engine::GameObject::CreateUI("AlertDialog", DialogLayer());
    object->AddComponent<MessageController>()->SetMessage(shown.message, shown.type);
}

void DebugBoxToolKit::Message(std::shared_ptr<MessageSlice> slice) {
    auto* object = engine::GameObject::CreateUI("AlertDialog", DialogLayer());
    object->AddComponent<MessageController>()->SetMessage(std::move(slice));
}

engine::Event<const AlertMessage&>& DebugBoxToolKit::AlertRaised() { return S().alertRaised; }

std::vector<WindowController*> DebugBoxToolKit::Windows() { return Open<WindowController>(S().windowLayer.Get()); }

std::vector<MessageController*> DebugBoxToolKit::Dialogs() { return Open<MessageController>(S().dialogLayer.Get()); }

// The pointer is only compared with the open windows, not followed, so null or a window already
// gone does nothing.
void DebugBoxToolKit::CloseWindow(const WindowController* window) {
    for (auto* layer : {S().windowLayer.Get(), S().dialogLayer.Get()}) {
        for (auto* open : Open<WindowController>(layer)) {
            if (open == window) open->Close();
        }
    }
}

const std::vector<AlertMessage>& DebugBoxToolKit::Alerts() { return S().alerts; }

// Has one entry per open dialog in the order of Dialogs(), so a position here is the index
// CloseMessage takes, as long as no dialog opens or closes in between.
std::vector<std::shared_ptr<MessageSlice>> DebugBoxToolKit::Messages() {
    std::vector<std::shared_ptr<MessageSlice>> slices;
    for (auto* dialog : Dialogs()) slices.push_back(dialog->Slice());
    return slices;
}

// An index past the end is ignored. Closed dialogs leave the list, so after closing 0 the former 1
// becomes 0.
void DebugBoxToolKit::CloseMessage(std::size_t index) {
    auto dialogs = Dialogs();
    if (index < dialogs.size()) dialogs[index]->Close();
}

// The dialogs are listed after the windows have closed, so a dialog raised by a closing window is
// closed as well.
void DebugBoxToolKit::CloseAll() {
    for (auto* window : Windows()) window->Close();
    for (auto* dialog : Dialogs()) dialog->Close();
    DestroyBox();
}

void DebugBoxToolKit::Reset() {
    CloseAll();
    S().alerts.clear();
    // Removed at once and not at the frame's end, after CloseAll has closed the windows while
    // their layers still exist. With the references below cleared, the next call builds a new
    // overlay. Listeners of AlertRaised stay subscribed.
    if (auto* overlay = S().overlay.Get()) engine::Object::DestroyImmediate(overlay);
    S().overlay = nullptr;
    S().boxLayer = nullptr;
    S().windowLayer = nullptr;
    S().dialogLayer = nullptr;
    S().debugger = nullptr;
}

}  // namespace Pryglass
