/*
 * Puts a time gate before a button's listeners: Start moves them into _clickEvent, and OnGate
 * forwards the clicks it accepts.
 */
#include "game/ui/widgets/IntervalButtonComponent.h"

#include "engine/core/Time.h"

void IntervalButtonComponent::Start() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    // The swap has to come before AddListener, or OnGate would end up inside _clickEvent and be
    // invoked by itself.
    _clickEvent.SwapListeners(button->onClick);
    button->onClick.AddListener([this](const std::string& name) { OnGate(name); });
}

void IntervalButtonComponent::OnGate(const std::string& buttonName) {
    double now = engine::Time::RealtimeSinceStartup();
    if (now - _lastClickTime <= DelayTime) return;
    _lastClickTime = now;
    _clickEvent.Invoke(buttonName);
}
