#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/tasks/Task.h"
#include "game/features/wordbrain/WordBrainIconCtrl.h"

namespace engine {
class RectTransform;
}

// The settle screen's word-brain icon, with the flight of the level's words
// from the level's key point into the icon.
class WordBrainSettleIconCtrl : public WordBrainIconCtrl {
public:
    engine::GameObject* KeyObj = nullptr;
    engine::Text* KeyTxt = nullptr;
    engine::Text* KeyTxt1 = nullptr;
    engine::RectTransform* GunRct = nullptr;
    float MoveTimeDelay = 0.1f;
    float ScaleTime = 0.5f;
    engine::AnimationCurve ScaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float GunTime = 0.5f;
    engine::AnimationCurve GunCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float InterDelay = 0.2f;
    float MoveTime = 0.6f;
    float Height = 50.0f;
    engine::AnimationCurve MoveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float Scale2Time = 0.65f;
    engine::AnimationCurve Scale2Curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float FlyTime = 0.3f;

    // Flies the words gained since the shown score, from `start`.
    engine::Task<> PlayProgressAni(engine::RectTransform* start);
    bool IsFlying() const { return _flying; }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool _flying = false;
};
