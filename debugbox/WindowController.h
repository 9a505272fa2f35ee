#pragma once
#include <memory>
#include <string>

#include "debugbox/IUIDebugPanel.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace Pryglass {

// A window of its own for one debug panel: a framed object on the box's
// overlay with the panel's title, a close button and the "SubContainer" the
// panel builds into. The window's objects go with it.
class WindowController {
public:
    WindowController() = default;
    ~WindowController();
    WindowController(const WindowController&) = delete;
    WindowController& operator=(const WindowController&) = delete;

    // Shows `panel`: its title becomes the window's, then OnInitialized,
    // OnEnable and OnCreateView into the window's container, in that order.
    // A null panel does nothing.
    void AttachPanel(std::unique_ptr<Box::IUIDebugPanel> panel);

    const std::string& Title() const { return title_; }
    Box::IUIDebugPanel* SubPanel() const { return subPanel_.get(); }
    // None once the window's objects are gone.
    engine::GameObject* WindowObject() const { return window_.Get(); }
    engine::RectTransform* SubContainer() const;

private:
    void Build();

    std::string title_;
    std::unique_ptr<Box::IUIDebugPanel> subPanel_;
    engine::Ref<engine::GameObject> window_;
    engine::Ref<engine::GameObject> container_;
};

}  // namespace Pryglass
