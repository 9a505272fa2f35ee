/*
 * Checks the gate that drops button clicks coming too soon after an accepted one. Each test adds a
 * listener and the gate to a button, lets the gate start, and presses at chosen times on the
 * stepped clock. The listener's count tells which presses got through, first with the default
 * delay and then with one set on the component.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"  // Selectable.h needs the complete type
#include "engine/ui/Selectable.h"
#include "game/ui/widgets/IntervalButtonComponent.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

class IntervalButtonComponentTest : public qmtest::PlayerTest {};

TEST_F(IntervalButtonComponentTest, DropsClicksWithinHalfASecondOfTheLastAcceptedOne) {
    auto* go = GameObject::CreateUI("btn_Play");
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    std::string name;
    button->onClick.AddListener([&](const std::string& n) {
        ++clicks;
        name = n;
    });
    go->AddComponent<IntervalButtonComponent>();
    Step(0.1);  // the gate takes over when it starts

    button->Press();  // within the first 0.5 s of the process
    EXPECT_EQ(clicks, 0);
    Step(0.5);
    button->Press();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(name, "btn_Play");
    Step(0.3);
    button->Press();  // 0.3 s after the accepted one
    EXPECT_EQ(clicks, 1);
    Step(0.3);
    // This press comes 0.6 s after the accepted one but 0.3 s after the dropped one, so it passes
    // just because a dropped click does not restart the delay.
    button->Press();
    EXPECT_EQ(clicks, 2);
}

TEST_F(IntervalButtonComponentTest, TheDelayIsSetPerButton) {
    auto* go = GameObject::CreateUI("btn_Hint");
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    go->AddComponent<IntervalButtonComponent>()->DelayTime = 0.1f;
    // The presses come at 0.2 s and 0.35 s. Both clear a delay of 0.1 s, while the default of 0.5
    // s would drop both.
    Step(0.2);
    button->Press();
    Step(0.15);
    button->Press();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
