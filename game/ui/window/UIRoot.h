#pragma once

namespace UI {
class UIManager;
}

// Builds the UI root: a canvas with its scaler and the UI manager, awake.
UI::UIManager* BuildUIRoot();
