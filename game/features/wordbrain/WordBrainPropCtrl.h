#pragma once
#include <map>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/render/Sprite.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"
#include "game/data/config/ConfigRows.h"
#include "game/data/records/WordBrainRewardType.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

class UIWordBrainView;
class WordBrainProp;

// One rung of the word-brain window: its rewards, its bar and the marks
// of a reached and a paid rung.
class WordBrainPropCtrl : public engine::Component {
public:
    using SpriteMap = std::map<WordBrainRewardType, engine::SpritePtr>;
    using WordBrainRow = GameFramework::Config::WordBrainRow;

    engine::GameObject* MaskObj = nullptr;
    engine::GameObject* LingtObj = nullptr;
    engine::GameObject* CompletedObj = nullptr;
    engine::RectTransform* ProgressRct = nullptr;
    engine::Animation* CompAni = nullptr;
    WordBrainProp* Prop = nullptr;
    // A filled image whose fill sweeps 0 to 1 across the rung.
    engine::Image* SaoEft = nullptr;
    bool IsBig = false;
    float ProgressTime = 0.8f;
    float DoubleMoveTime = 0.5f;
    engine::AnimationCurve DoubleMoveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float DoubleScaleTime = 0.2f;
    engine::AnimationCurve DoubleScaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float SaoTime = 0.5f;

    void SetData(const WordBrainRow& row, const SpriteMap& sprites, int minScore);
    void SetNormal();
    void SetCompleted();
    void SetCompleting();
    float FullHeight() const { return IsBig ? 250.0f : 226.0f; }
    // The bar, at once or over ProgressTime.
    void SetProgress(float progress);
    float Progress() const;
    engine::Task<> FillTo(float progress);
    // Grants the rung's rewards and shows each arriving.
    engine::Task<> PlayReward(UIWordBrainView& view);
    engine::Task<> PlayCompleted(UIWordBrainView& view);

    const WordBrainRow& Data() const { return _data; }
    int MinScore() const { return _minScore; }
    const std::vector<WordBrainProp*>& Props() const { return _props; }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Task<> PlayDouble(UIWordBrainView& view, WordBrainProp& prop);

    WordBrainRow _data;
    std::vector<WordBrainProp*> _props;
    std::vector<engine::GameObject*> _copies;
    int _minScore = 0;
};
