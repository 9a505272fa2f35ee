#pragma once

#include "game/ui/window/UIRoot.h"

class GameApp;

// Builds the game's only scene: the game's components registered and its
// layers wired, the UI root with its canvas, scaler and UI manager, the
// start screen ("UI/UIAppStart") and the application root, which starts the
// game on the first frame. The asset catalogue must be open.
GameApp* BuildStartScene();
