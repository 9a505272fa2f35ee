#pragma once

class GameApp;
namespace UI {
class UIManager;
}

// Builds the UI root: a canvas with its scaler and the UI manager, awake.
UI::UIManager* BuildUIRoot();

// Builds the game's only scene: the UI root with its canvas, scaler and UI
// manager, the start screen ("UI/UIAppStart") and the application root,
// which starts the game on the first frame. The asset catalogue must be open.
GameApp* BuildStartScene();
