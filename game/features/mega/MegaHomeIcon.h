#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class Text;
}

// The travel collection's icon on the home screen: locked until level 14 is
// entered, then the weekly countdown and the marker of an openable box.
class MegaHomeIcon : public engine::Component {
public:
    engine::GameObject* _countObj = nullptr;
    engine::GameObject* _lockObj = nullptr;
    engine::GameObject* _redRecord = nullptr;
    std::vector<engine::Image*> _icons;
    engine::Text* _lockLevel = nullptr;
    engine::Text* _countDown = nullptr;
    engine::Animation* _ani = nullptr;
    bool IsCanOpenBox = false;

    void Refresh();
    void UpdateDisplay();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void RemoveCountDown();
    engine::EventHandle _secondHandle = 0;
};
