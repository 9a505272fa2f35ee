#pragma once
#include <string>

#include "engine/scene/GameObject.h"

namespace UI {
class UIManager;
}

// What the player sees when start-up fails: a plain panel over everything
// else with the problem in words and a button that ends the game. Built from
// code alone, since the failure may be in the very templates, tables or
// texts a normal view needs.
class UIStartupError {
public:
    // The view's root, made the last child of the UI manager's root; none
    // when there is no UI manager.
    static engine::GameObject* Show(const std::string& message);
};
