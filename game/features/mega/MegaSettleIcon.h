#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class RectTransform;
class Text;
}

// The travel collection's icon on the settle screen: the key bar with its
// count, and the flight of the keys won in the level into it.
class MegaSettleIcon : public engine::Component {
public:
    engine::GameObject* _countObj = nullptr;
    engine::GameObject* _lockObj = nullptr;
    engine::GameObject* _redRecord = nullptr;
    engine::GameObject* _sliderObj = nullptr;
    engine::GameObject* _keyObj = nullptr;
    std::vector<engine::GameObject*> _dianObjs;
    engine::Image* _slider = nullptr;
    std::vector<engine::Image*> _icons;
    engine::Text* _lockLevel = nullptr;
    engine::Text* _countDown = nullptr;
    engine::Text* _KeyTxt = nullptr;
    engine::Animation* _ani = nullptr;
    float _moveTimeDelay = 1.0f;
    float _scaleTime = 0.5f;
    float _interDelay = 0.2f;
    float _moveTime = 0.5f;
    float _height = 1.0f;
    float _heightA = 10.0f;
    float _scale2Time = 0.5f;
    float _flyTime = 0.3f;

    // Awaited by the settle screen; `start` is where the keys appear.
    engine::Task<> FlyKeys(engine::RectTransform* start);
    void SetData(bool endAni);
    bool IsCanOpenBox() const { return _isCanOpenBox; }
    bool HasAni() const { return _hasAni; }

protected:
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowCount(int keys, int target);
    void FirstSetData();

    bool _started = false;
    bool _isCanOpenBox = false;
    bool _hasAni = false;
    int _target = 0;
    int _keys = 0;
};
