#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

// The title cell of the winning-streak screen; that screen reads and sets it.
class WinStreakTitle : public engine::Component {
public:
    engine::GameObject* IsWinObj = nullptr;
    engine::Text* WeekTxt = nullptr;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
