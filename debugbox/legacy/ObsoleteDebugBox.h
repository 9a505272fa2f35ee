#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "debugbox/IDebugPanel.h"
#include "debugbox/MessageSlice.h"
#include "debugbox/MessageType.h"
#include "debugbox/legacy/ImGuiBackend.h"
#include "debugbox/legacy/SingleWindow.h"
#include "debugbox/legacy/WindowDelegate.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Pryglass::Box {

class ImGuiBackend;
class LegacyBoxGraphic;

// The host of the immediate-mode box ("Pryglass" on the debug overlay's
// layer between the panel windows and the dialogs): its windows in the 480
// x 960 design space, scaled onto the screen by one transform, drawn once a
// frame after the updates in one GUI pass. Its graphic covers the screen
// and takes a touch while a shown window intercepts touches, else only
// over a window of the last pass or while a press that began on the box is
// held, so the game gets nothing through the box. Main thread only.
class ObsoleteDebugBox : public engine::Component {
public:
    static constexpr bool kRequiresRectTransform = true;
    static constexpr bool kCloneable = false;
    static constexpr float kReferenceWidth = 480;
    static constexpr float kReferenceHeight = 960;

    // The host, none before its first use or once destroyed.
    static ObsoleteDebugBox* Instance();
    static ObsoleteDebugBox* GetOrCreateDebugBox();
    // Makes the host and its main window (once).
    static void Run();

    // Shows page T in a window of its own, or brings the one showing a T to
    // the front; false when T is abstract or no page.
    template <typename T>
    static bool OpenPanel() {
        if constexpr (std::is_abstract_v<T> || !std::is_base_of_v<IDebugPanel, T> ||
                      !std::is_default_constructible_v<T>) {
            return false;
        } else {
            auto* host = GetOrCreateDebugBox();
            if (auto* open = host->FindSingleWindowByPanel<T>()) {
                host->Focus(*open);
                return true;
            }
            host->CreateWindow(std::make_unique<SingleWindow>(std::make_unique<T>()));
            return true;
        }
    }
    // Destroys the first window of exactly type T; a single window's type
    // throws std::logic_error("Call CloseSingleWindow instead").
    template <typename T>
    static void CloseWindow() {
        auto* host = Instance();
        if (!host) return;
        if constexpr (std::is_base_of_v<SingleWindow, T>) {
            throw std::logic_error("Call CloseSingleWindow instead");
        } else {
            host->DestroyWindow(host->FindWindow<T>());
        }
    }
    // Destroys the single window whose page is exactly of type T.
    template <typename T>
    static void CloseSingleWindow() {
        if (auto* host = Instance()) host->DestroyWindow(host->FindSingleWindowByPanel<T>());
    }
    static void Alert(const std::string& message, MessageType type);
    static void Message(std::shared_ptr<MessageSlice> slice);
    // Collapses the main window.
    static void BackDebugWindow();
    // Destroys the host and every window.
    static void Shutdown();

    // Where the design space lands on a screen of `size`: portrait scales by
    // the width less 20 and centres vertically, landscape scales by the
    // height and centres across.
    static GuiTransform ComputeTransform(engine::Vector2 size);
    const GuiTransform& Transform() const { return transform_; }

    void CreateWindow(std::unique_ptr<WindowDelegate> window);
    // Ends and removes `window` (none: nothing); its object goes after the
    // pass, as it may be running its own button.
    void DestroyWindow(WindowDelegate* window);
    // Focuses `window` and brings it to the front at the next pass.
    void Focus(const WindowDelegate& window);
    const std::vector<std::unique_ptr<WindowDelegate>>& Windows() const { return windowDelegates_; }
    template <typename T>
    T* FindWindow() const {
        for (const auto& w : windowDelegates_) {
            if (typeid(*w) == typeid(T)) return static_cast<T*>(w.get());
        }
        return nullptr;
    }
    template <typename T>
    SingleWindow* FindSingleWindowByPanel() const {
        for (const auto& w : windowDelegates_) {
            if (typeid(*w) != typeid(SingleWindow)) continue;
            auto* single = static_cast<SingleWindow*>(w.get());
            if (single->Panel() && typeid(*single->Panel()) == typeid(T)) return single;
        }
        return nullptr;
    }

    // Whether a shown window keeps touches from the game.
    bool InterceptsTouches() const;
    // Whether the box takes a touch at a screen point (y up).
    bool TakesPointer(engine::Vector2 screenPoint) const;
    // Raised in each GUI pass (every window's step) and each frame.
    engine::Event<>& OnGUIEvent() { return onGUIEvent_; }
    engine::Event<>& OnFrameEvent() { return onFrameEvent_; }

    // How a pass is run: by default through the ImGui back end; a check
    // passes its own (a RecordingGui's Pass). None: the default again.
    using PassRunner = std::function<void(const std::function<void()>& draw)>;
    void SetPassRunner(PassRunner runner) { runner_ = std::move(runner); }
    ImGuiBackend* Backend() const { return backend_.get(); }
    // One GUI pass now.
    void RunPass();

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnGUI();

    std::vector<std::unique_ptr<WindowDelegate>> windowDelegates_;
    std::vector<std::unique_ptr<WindowDelegate>> closed_;
    std::vector<std::pair<WindowDelegate*, std::pair<engine::EventHandle, engine::EventHandle>>> handles_;
    std::vector<int> focus_;
    engine::Event<> onGUIEvent_;
    engine::Event<> onFrameEvent_;
    GuiTransform transform_;
    engine::Vector2 screen_;
    std::unique_ptr<ImGuiBackend> backend_;
    PassRunner runner_;
    LegacyBoxGraphic* graphic_ = nullptr;
};

}  // namespace Pryglass::Box
