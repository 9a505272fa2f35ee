/*
 * Gates pointer presses on the interactable state and passes button clicks on to listeners. A
 * press is remembered in pressed_, so the matching release is reported even if the control stopped
 * being interactable in between. Button clicks take a separate path through Press, which makes its
 * own check.
 */
#include "engine/ui/Selectable.h"

#include "engine/input/EventSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

// The pressed state and the listeners are left out, so a copy starts unpressed and with nobody
// subscribed.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      IPointerDownHandler(other),
      IPointerUpHandler(other),
      ISelectHandler(other),
      IDeselectHandler(other),
      interactable_(other.interactable_),
      targetGraphic_(other.targetGraphic_) {}

bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::EffectiveInteractable(GetGameObject());
}

void Selectable::Awake() {
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

// Drops a press in progress without raising OnReleased; a later pointer up is then ignored.
void Selectable::OnDisable() { pressed_ = false; }

void Selectable::RemapReferences(const CloneMap& map) { targetGraphic_ = map.Remap(targetGraphic_.Get()); }

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    EventSystem::Instance().SetSelectedGameObject(GetGameObject());
    OnPressed.Invoke();
}

void Selectable::OnPointerUp(PointerEventData&) {
    if (!pressed_) return;
    pressed_ = false;
    OnReleased.Invoke();
}

void Selectable::OnSelect(BaseEventData&) {}
void Selectable::OnDeselect(BaseEventData&) {}

EventHandle ButtonClickedEvent::AddListener(std::function<void()> listener) {
    // An empty function must be refused here, because the lambda around it would count as callable
    // and throw when invoked.
    if (!listener) return 0;
    return event_.Add([listener = std::move(listener)](const std::string&) { listener(); });
}

EventHandle ButtonClickedEvent::AddListener(std::function<void(const std::string&)> listener) {
    return event_.Add(std::move(listener));
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke(Name());
}

}  // namespace engine
