#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"  // Selectable.h needs the complete type
#include "engine/ui/Selectable.h"

// Gates the button on its object: a click passes only when more than
// `DelayTime` seconds of real time have gone since the last one that passed
// (the first one counts from the start of the process).
class IntervalButtonComponent : public engine::Component {
public:
    static constexpr bool kCloneable = false;
    float DelayTime = 0.5f;

protected:
    void Start() override;

private:
    void OnGate(const std::string& buttonName);

    // The button's listeners as they were when the gate took over.
    engine::ButtonClickedEvent _clickEvent;
    double _lastClickTime = 0;
};

// A click handler that does nothing; templates carry it on some buttons.
class SoundButtonComponent : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& data) override { (void)data; }
};

// A button of its own class so the skins can find the buttons they restyle.
class SkinnedButton : public engine::Button {};
