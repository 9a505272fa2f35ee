#pragma once
#include <string>

namespace Pryglass::Box {

// A page of the immediate-mode box: it draws itself anew in every GUI pass
// through DebugGui. The hooks come in this order: OnInitialized once, then
// OnEnable / OnDraw (each pass while shown) / OnDisable, and OnDestroy last.
// As with IUIDebugPanel, the constructor must not touch scene objects.
class IDebugPanel {
public:
    virtual ~IDebugPanel() = default;
    virtual std::string Title() const = 0;
    virtual int Priority() const = 0;
    virtual int Height() const = 0;
    // While shown, touches do not reach the game.
    virtual bool InterceptTouchEvent() const = 0;
    virtual void OnInitialized() = 0;
    virtual void OnEnable() = 0;
    virtual void OnDraw() = 0;
    virtual void OnDisable() = 0;
    virtual void OnDestroy() = 0;
};

}  // namespace Pryglass::Box
