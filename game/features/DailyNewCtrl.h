#pragma once
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

// The marker on the home's daily button: "new" for a fresh quote, a red
// dot for one already begun; nothing below level 25 or once today's is done.
class DailyNewCtrl : public engine::Component {
public:
    engine::GameObject* NewObj = nullptr;
    engine::GameObject* RedDotObj = nullptr;

protected:
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
