/*
 * Steps the arrow's looping tween by fixed times: SetData puts the arrow at StartPos, it reaches
 * EndPos after 0.7 s and is back after 1.4 s.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "game/features/guide/JianTouCtrl.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

class JianTouCtrlTest : public qmtest::PlayerTest {};

TEST_F(JianTouCtrlTest, BobsFromItsStartToItsEndAndStopsWhenDisabled) {
    auto* go = GameObject::CreateUI("JianTou");
    auto* arrow = go->AddComponent<JianTouCtrl>();
    arrow->StartPos = {0, 95};
    arrow->EndPos = arrow->StartPos + JianTouCtrl::Move;
    arrow->SetData();
    EXPECT_EQ(go->GetRectTransform()->AnchoredPosition(), Vector2(0, 95));
    Step(0.35);
    EXPECT_NEAR(go->GetRectTransform()->AnchoredPosition().y, 104, 0.01);  // in-out quad: half way at half time
    Step(0.35);
    EXPECT_NEAR(go->GetRectTransform()->AnchoredPosition().y, 113, 0.01);
    Step(0.7);
    EXPECT_NEAR(go->GetRectTransform()->AnchoredPosition().y, 95, 0.01);  // and back
    // The handle is copied before the object is disabled, because the component drops its own; the
    // copy can still tell that the old tween was ended.
    auto tween = arrow->CurrentTween();
    go->SetActive(false);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(arrow->CurrentTween());
}

}  // namespace
