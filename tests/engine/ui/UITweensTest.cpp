/*
 * Checks the tweens that move UI values: that they reach their ends, respect the component's own
 * rules, can be killed by target, and stop quietly once their object is destroyed. Time passes
 * only through the fixture's steps, so values in mid-tween can be foretold.
 */
#include "engine/anim/Tweens.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UITweens.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {
class UITweensTest : public qmtest::PlayerTest {};
}  // namespace

TEST_F(UITweensTest, FillAndSliderTweensMoveTheirValues) {
    auto* go = GameObject::CreateUI("Bar");
    auto* image = go->AddComponent<Image>();
    image->SetFillAmount(0);
    auto* slider = GameObject::CreateUI("Slider")->AddComponent<Slider>();
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    int changes = 0;
    slider->OnValueChanged.Add([&](float) { ++changes; });

    UITweens::Fill(image, 1, 1).SetEase(Ease::Linear);
    UITweens::SliderValue(slider, 10, 1).SetEase(Ease::Linear);
    Step(0.32);
    EXPECT_NEAR(image->FillAmount(), 0.32f, 1e-5);
    // The tween asks for 3.2, and the slider rounds it to 3.
    EXPECT_FLOAT_EQ(slider->Value(), 3);  // whole steps
    Step(1);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1);
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    // One change to 3 and one to 10, one for each step.
    EXPECT_EQ(changes, 2);
}

TEST_F(UITweensTest, TweensTakeTheirComponentAsTargetAndOutliveIt) {
    auto* go = GameObject::CreateUI("Panel");
    auto* group = go->AddComponent<CanvasGroup>();
    Tween fade = UITweens::Fade(group, 0, 1);
    Tween move = UITweens::AnchorPos(go->GetRectTransform(), {100, 0}, 1);
    EXPECT_EQ(fade.Target(), group);
    // Only the fade has the group as its target; the move on the same object's rectangle keeps
    // running.
    EXPECT_EQ(Tweens::Kill(group), 1);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(move.IsActive());

    qmtest::LogCapture log;
    Step();
    Object::Destroy(go);
    // Three steps of 0.5 s go past the move's 1 s, so it meets the destroyed object whether it
    // stops early or runs to its end.
    Frames(3, 0.5);  // writes nothing to the destroyed object, logs nothing
    EXPECT_TRUE(move.IsComplete() || !move.IsActive());
    EXPECT_EQ(log.Count(LogType::Exception), 0);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    // A null component is refused at the call, not when the tween first runs.
    EXPECT_THROW(UITweens::Fill(nullptr, 1, 1), std::invalid_argument);
}
