/*
 * Hosts the box's windows on one full-screen UI object and draws them once per LateUpdate. The
 * static calls find or create the host; CreateWindow hooks a window to the GUI event, and to the
 * frame event if it is an IFrameHandler. RunPass has the back end lay the windows out through
 * OnGUI, and when the resulting mesh changes, the graphic is marked dirty and copies it into its
 * own rectangle. A destroyed window is unhooked at once but freed only when a pass ends or the
 * host is destroyed.
 */
#include "debugbox/legacy/ObsoleteDebugBox.h"

#include <algorithm>
#include <exception>

#include "debugbox/DebugBoxToolKit.h"
#include "debugbox/DebugGui.h"
#include "debugbox/legacy/AlertWindow.h"
#include "debugbox/legacy/DebugWindow.h"
#include "debugbox/legacy/IFrameHandler.h"
#include "debugbox/legacy/ImGuiBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputScript.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Graphic.h"

namespace Pryglass::Box {

// The box's picture: the last pass's mesh, from screen pixels into its own
// rectangle (the whole screen), and the box's answer to a touch.
class LegacyBoxGraphic : public engine::Graphic {
public:
    // Set by Awake right after the graphic is added. Until then the graphic draws nothing and
    // takes no touches.
    ObsoleteDebugBox* host = nullptr;

    bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera*) const override {
        return host && host->TakesPointer(screenPoint);
    }

protected:
    void OnPopulateMesh(engine::UIMesh& mesh) override {
        auto* backend = host ? host->Backend() : nullptr;
        if (!backend) return;
        const engine::Rect rect = GetRectTransform()->GetRect();
        const float kx = rect.width / static_cast<float>(engine::Screen::Width());
        const float ky = rect.height / static_cast<float>(engine::Screen::Height());
        for (const auto& from : backend->Mesh().Parts()) {
            auto& part = mesh.BeginPart(from.texture);
            part.alphaTexture = from.alphaTexture;
            part.indices = from.indices;
            part.vertices.reserve(from.vertices.size());
            for (auto v : from.vertices) {
                // Pixels count down from the top while the rectangle's y goes up, hence the
                // subtraction from yMax. For a 1920-pixel-high screen and a rectangle from -480 to
                // 480, ky is 0.5 and pixel y 480 lands at 480 - 240 = 240.
                v.position = {rect.x + v.position.x * kx, rect.yMax() - v.position.y * ky, 0};
                part.vertices.push_back(v);
            }
            if (from.clip) {
                const auto& c = *from.clip;
                // With y turned over, the clip's bottom edge in pixels (yMax) becomes the new
                // rectangle's y.
                part.clip = engine::Rect{rect.x + c.x * kx, rect.yMax() - c.yMax() * ky, c.width * kx, c.height * ky};
            }
        }
    }
};

namespace {

engine::Ref<ObsoleteDebugBox>& Current() {
    static engine::Ref<ObsoleteDebugBox> host;
    return host;
}

}  // namespace

ObsoleteDebugBox* ObsoleteDebugBox::Instance() { return Current().Get(); }

ObsoleteDebugBox* ObsoleteDebugBox::GetOrCreateDebugBox() {
    if (auto* host = Instance()) return host;
    auto* object = engine::GameObject::CreateUI("Pryglass", DebugBoxToolKit::LegacyLayer());
    auto* rect = object->GetRectTransform();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    auto* host = object->AddComponent<ObsoleteDebugBox>();
    Current() = host;
    return host;
}

void ObsoleteDebugBox::Run() {
    auto* host = GetOrCreateDebugBox();
    if (!host->FindWindow<DebugWindow>()) host->CreateWindow(std::make_unique<DebugWindow>());
}

namespace {

// The alert window, made on the first alert.
AlertsManager& AlertsOf(ObsoleteDebugBox& host) {
    auto* window = host.FindWindow<AlertWindow>();
    if (!window) {
        auto made = std::make_unique<AlertWindow>();
        // Taken before the move, which leaves `made` null. The window itself stays at the same
        // address once the host owns it.
        window = made.get();
        host.CreateWindow(std::move(made));
    }
    return window->Alerts();
}

}  // namespace

void ObsoleteDebugBox::Alert(const std::string& message, MessageType type) {
    AlertsOf(*GetOrCreateDebugBox()).ShowAlert(message, type);
}

void ObsoleteDebugBox::Message(std::shared_ptr<MessageSlice> slice) {
    AlertsOf(*GetOrCreateDebugBox()).ShowAlert(std::move(slice));
}

// Unlike Alert and Message, this creates neither a host nor a window when there is none.
void ObsoleteDebugBox::BackDebugWindow() {
    auto* host = Instance();
    if (!host) return;
    if (auto* window = host->FindWindow<DebugWindow>()) window->OpenFps();
}

void ObsoleteDebugBox::Shutdown() {
    auto* host = Instance();
    // Cleared before the windows are destroyed, so code run by their Dispose gets null from
    // Instance.
    Current() = nullptr;
    if (!host) return;
    while (!host->windowDelegates_.empty()) host->DestroyWindow(host->windowDelegates_.back().get());
    host->GetGameObject()->SetActive(false);
    engine::Object::Destroy(host->GetGameObject());
}

// Portrait screens scale by width less 20 pixels and centre vertically; others, square ones
// included, scale by height and centre horizontally. With the 480 x 960 design space, 500 x 1000
// gives scale 1 and offset (0, 20), and 1920 x 960 gives scale 1 and offset (720, 0).
GuiTransform ObsoleteDebugBox::ComputeTransform(engine::Vector2 size) {
    GuiTransform t;
    if (size.x < size.y) {
        t.scale = (size.x - 20) / kReferenceWidth;
        t.offset = {0, (size.y - kReferenceHeight * t.scale) / 2};
    } else {
        t.scale = size.y / kReferenceHeight;
        t.offset = {(size.x - kReferenceWidth * t.scale) / 2, 0};
    }
    return t;
}

void ObsoleteDebugBox::Awake() {
    screen_ = engine::Screen::Size();
    transform_ = ComputeTransform(screen_);
    graphic_ = GetGameObject()->AddComponent<LegacyBoxGraphic>();
    graphic_->host = this;
    // Captures nothing and looks the host up on each call, so it finds no control while the host
    // is gone or inactive. ControlCenter counts y down and the resolver answers with y up, hence
    // the flip.
    engine::ScriptRunner::SetClickResolver([](const std::string& name) -> std::optional<engine::Vector2> {
        auto* host = Instance();
        auto* backend = host ? host->Backend() : nullptr;
        if (!backend || !host->GetGameObject()->ActiveInHierarchy()) return std::nullopt;
        auto centre = backend->ControlCenter(name);
        if (!centre) return std::nullopt;
        return engine::Vector2{centre->x, static_cast<float>(engine::Screen::Height()) - centre->y};
    });
}

void ObsoleteDebugBox::Update() { onFrameEvent_.Invoke(); }

void ObsoleteDebugBox::LateUpdate() { RunPass(); }

void ObsoleteDebugBox::RunPass() {
    if (engine::Screen::Size() != screen_) {
        screen_ = engine::Screen::Size();
        transform_ = ComputeTransform(screen_);
    }
    const auto draw = [this] { OnGUI(); };
    try {
        // A runner replaces the back end entirely: it gets the draw call, no ImGuiBackend is made,
        // and the graphic is left untouched.
        if (runner_) {
            runner_(draw);
        } else {
            if (!backend_) {
                backend_ = std::make_unique<ImGuiBackend>();
                backend_->SetPressFilter([this](engine::Vector2 point) {
                    const auto hits = engine::EventSystem::Instance().RaycastAll(point);
                    // Only the front hit counts, so a press on other UI lying above the box is not
                    // taken as the box's.
                    return !hits.empty() && hits.front().graphic == graphic_;
                });
            }
            // Pass stands first in the condition so that it runs even without a graphic.
            if (backend_->Pass(transform_, engine::Time::UnscaledDeltaTime(), draw) && graphic_) {
                graphic_->SetVerticesDirty();
            }
        }
    } catch (...) {
        // Caught here so that an exception from a window's drawing does not leave LateUpdate and
        // the closed windows below are still freed.
        engine::Debug::LogException(std::current_exception());
    }
    // By now no window's OnGUI is on the call stack, so one that closed itself while drawing can
    // be freed.
    closed_.clear();
}

void ObsoleteDebugBox::OnGUI() {
    // The list is emptied before it is walked, so a focus asked for while the windows draw waits
    // for the next pass.
    for (int id : std::exchange(focus_, {})) DebugGui::FocusWindow(id);
    onGUIEvent_.Invoke();
}

void ObsoleteDebugBox::CreateWindow(std::unique_ptr<WindowDelegate> window) {
    if (!window) return;
    auto* w = window.get();
    w->OnInitialized();
    // The handlers keep the raw pointer. It stays valid when windowDelegates_ grows, because only
    // the unique_ptr moves, and DestroyWindow removes the handlers before the window is freed.
    const auto gui = onGUIEvent_.Add([w] { w->OnGUI(); });
    engine::EventHandle frame = 0;
    if (auto* handler = dynamic_cast<IFrameHandler*>(w)) frame = onFrameEvent_.Add([handler] { handler->DoFrame(); });
    handles_.push_back({w, {gui, frame}});
    windowDelegates_.push_back(std::move(window));
    Focus(*w);
}

// A null pointer, or a window the host does not hold, is ignored. The window leaves the list
// before Dispose runs, so a second call for it from there returns early.
void ObsoleteDebugBox::DestroyWindow(WindowDelegate* window) {
    if (!window) return;
    auto it = std::find_if(windowDelegates_.begin(), windowDelegates_.end(),
                           [window](const auto& w) { return w.get() == window; });
    if (it == windowDelegates_.end()) return;
    for (auto h = handles_.begin(); h != handles_.end(); ++h) {
        if (h->first != window) continue;
        onGUIEvent_.Remove(h->second.first);
        onFrameEvent_.Remove(h->second.second);
        handles_.erase(h);
        // The erase invalidates h, so the loop must stop here.
        break;
    }
    auto owned = std::move(*it);
    windowDelegates_.erase(it);
    owned->Dispose();
    // Ownership is parked rather than dropped because the caller may be this window's own OnGUI or
    // DoFrame.
    closed_.push_back(std::move(owned));
}

// Queues the id rather than the window, so nothing dangles if the window is destroyed before the
// next pass.
void ObsoleteDebugBox::Focus(const WindowDelegate& window) { focus_.push_back(window.WindowId()); }

bool ObsoleteDebugBox::InterceptsTouches() const {
    return std::any_of(windowDelegates_.begin(), windowDelegates_.end(),
                       [](const auto& w) { return w->InterceptTouchEvent(); });
}

// One intercepting window claims the whole screen, even before a back end exists. Otherwise the
// y-up point is turned to y-down for WantsPointer: on a screen 1000 high, 200 becomes 800.
bool ObsoleteDebugBox::TakesPointer(engine::Vector2 screenPoint) const {
    if (InterceptsTouches()) return true;
    return backend_ && backend_->WantsPointer({screenPoint.x, static_cast<float>(engine::Screen::Height()) - screenPoint.y});
}

void ObsoleteDebugBox::OnDestroy() {
    // Shutdown has already cleared the reference, and another host may have been made since; that
    // one must stay current.
    if (Current().Get() == this) Current() = nullptr;
    while (!windowDelegates_.empty()) DestroyWindow(windowDelegates_.back().get());
    // No further pass will come to free these, so they go now, before the back end.
    closed_.clear();
    engine::ScriptRunner::SetClickResolver({});
    backend_.reset();
}

}  // namespace Pryglass::Box
