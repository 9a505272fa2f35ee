#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "engine/input/EventData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Base of the controls a pointer works (buttons, sliders, input fields):
// the interactable flag (also off under a canvas group that is not
// interactable), the graphic that receives the presses, and press and
// release notifications. A press selects the control.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    static constexpr bool kRequiresRectTransform = true;
    Selectable() = default;
    Selectable(const Selectable& other);

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    // Active, enabled, interactable, and no canvas group above says otherwise.
    bool IsInteractable() const;
    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }
    bool IsPressed() const { return pressed_; }

    // Raised when a pointer goes down on / comes up from this control.
    Event<> OnPressed;
    Event<> OnReleased;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    bool interactable_ = true;
    bool pressed_ = false;
    Ref<Graphic> targetGraphic_;
};

// The listeners of a button's click. Each gets the clicked button's object
// name, or nothing. Copies (cloned buttons) start without listeners; a move
// hands the listeners over (a click gate takes a button's event and puts
// its own in place).
class ButtonClickedEvent {
public:
    ButtonClickedEvent() = default;
    ButtonClickedEvent(const ButtonClickedEvent&) {}
    ButtonClickedEvent& operator=(const ButtonClickedEvent&) = delete;
    ButtonClickedEvent(ButtonClickedEvent&& other) noexcept : event_(std::exchange(other.event_, {})) {}
    ButtonClickedEvent& operator=(ButtonClickedEvent&& other) noexcept {
        event_ = std::exchange(other.event_, {});
        return *this;
    }

    EventHandle AddListener(std::function<void()> listener);
    EventHandle AddListener(std::function<void(const std::string&)> listener);
    void RemoveListener(EventHandle handle) { event_.Remove(handle); }
    void RemoveAllListeners() { event_.Clear(); }
    std::size_t ListenerCount() const { return event_.Count(); }
    void Invoke(const std::string& buttonName) const { event_.Invoke(buttonName); }
    // Trades listeners with `other`: how a gate takes over a button's click.
    void SwapListeners(ButtonClickedEvent& other) noexcept { std::swap(event_, other.event_); }

private:
    Event<const std::string&> event_;
};

// A push button: a click (press and release on it) calls its listeners
// with its object name while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    ButtonClickedEvent onClick;
    // A method of the view above, by name, that the click calls with
    // `methodArgument` in place of the view's routing by object name.
    std::string method;
    std::string methodArgument;

    void OnPointerClick(PointerEventData& data) override;
    // Clicks it from code: the same checks as a pointer click.
    void Press();
};

}  // namespace engine
