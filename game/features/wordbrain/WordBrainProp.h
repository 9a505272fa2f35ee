#pragma once
#include "engine/render/Sprite.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"
#include "game/data/records/WordBrainRewardType.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// One reward of a word-brain rung: its picture and amount, or its minutes
// with the buy or use tag.
class WordBrainProp : public engine::Component {
public:
    engine::GameObject* BuyTagObj = nullptr;
    engine::GameObject* UseTagObj = nullptr;
    engine::GameObject* DoubleObj = nullptr;
    engine::Image* Icon = nullptr;
    engine::Text* CountTxt = nullptr;
    engine::Text* TimeTxt = nullptr;

    void SetData(WordBrainRewardType type, int count, const engine::SpritePtr& sprite);
    WordBrainRewardType Type() const { return _type; }
    int Count() const { return _count; }
    // The icon swells to 1.5 and back, 0.25 s each way.
    engine::Task<> PlayScale();

    void RemapReferences(const engine::CloneMap& map) override;

    bool _animationPlaying = false;

private:
    WordBrainRewardType _type = WordBrainRewardType::Coin;
    int _count = 0;
};
