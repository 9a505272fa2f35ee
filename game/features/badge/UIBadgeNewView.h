#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/TweenPath.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

// The badge-gained panel inside the settle screen: the won badge with its
// country, and one collect that flies the badge into the collection icon
// and leads on to the next place, the level buttons or the home.
class UIBadgeNewView : public engine::Component {
public:
    engine::Image* Badge = nullptr;
    engine::Image* BadgeShadow = nullptr;
    engine::Text* Country = nullptr;
    engine::GameObject* BadgeOld = nullptr;
    engine::RectTransform* BadgeObj = nullptr;
    engine::RectTransform* BadgeIconRect = nullptr;
    engine::RectTransform* BadgeTargetPoint = nullptr;
    engine::CanvasGroup* FoGuang = nullptr;
    engine::CanvasGroup* FoGuangB = nullptr;
    engine::CanvasGroup* MaskGuang = nullptr;
    engine::GameObject* Title = nullptr;
    engine::GameObject* Title1 = nullptr;
    engine::GameObject* TitleBObj = nullptr;
    engine::GameObject* CollectObj = nullptr;
    engine::GameObject* RedDotObj = nullptr;
    engine::Button* CollectBtn = nullptr;
    float MoveTime = 0.5f;
    engine::AnimationCurve MoveCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float TargetScaleMult = 1.2f;
    float TargetScaleDaTime = 0.3f;
    float TargetcaleXiaoTime = 0.2f;
    float AlpthTime = 0.3f;
    float BadgeScale = 0.1f;
    float BadgeTime = 0.5f;
    engine::PathType BadgePathType = engine::PathType::CubicBezier;
    engine::Ease BadgePathEase = engine::Ease::InSine;
    engine::Ease BadgeScaleEase = engine::Ease::InSine;
    float BadgeGuangTime = 0.3f;

    // The shadow's own tint, in place of a material copy.
    static constexpr engine::Color ShadowColor{0.7f, 0.7f, 0.7f, 0.7f};

    void CollectHandle();
    void PlayButtonShowSound();
    engine::Task<> PlaySound();
    engine::Task<> BadgeTweenAnimation();
    bool IsCollect() const { return _isCollect; }

protected:
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Task<> CollectSteps();

    bool _isCollect = false;
    engine::Sequence _sequence;
    // Ends the timed steps with the panel.
    engine::CancellationTokenSource _source;
};
