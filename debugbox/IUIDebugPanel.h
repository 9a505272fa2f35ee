#pragma once
#include <string>

namespace engine {
class RectTransform;
}

namespace Pryglass::Box {

// A page of the debug box. The box calls the hooks in this order:
// OnInitialized once, then OnEnable / OnCreateView / OnDisable as the page is
// shown and hidden, and OnDestroy when the box goes. A panel's constructor
// must not touch scene objects: the box may build panels off the main thread.
class IUIDebugPanel {
public:
    virtual ~IUIDebugPanel() = default;
    virtual std::string Title() const = 0;
    virtual int Priority() const = 0;
    virtual int Height() const = 0;
    virtual void OnInitialized() = 0;
    virtual void OnEnable() = 0;
    // Builds the page's content under `parent`, the box's container.
    virtual void OnCreateView(engine::RectTransform* parent) = 0;
    virtual void OnDisable() = 0;
    virtual void OnDestroy() = 0;
};

}  // namespace Pryglass::Box
