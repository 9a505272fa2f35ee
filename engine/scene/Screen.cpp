/*
 * Holds one process-wide screen record, and each setter notes a scene change so that cached
 * placements are worked out again.
 */
#include "engine/scene/Screen.h"

#include <stdexcept>
#include <string>

#include "engine/scene/SceneChanges.h"

namespace engine {

namespace {
struct State {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    Rect safeArea{0, 0, static_cast<float>(Screen::kDefaultWidth), static_cast<float>(Screen::kDefaultHeight)};
    float dpi = Screen::kDefaultDpi;
};
// Built on first use, so the defaults are in place however early a caller asks.
State& S() {
    static State s;
    return s;
}
}  // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }
Rect Screen::SafeArea() { return S().safeArea; }
float Screen::Dpi() { return S().dpi; }

void Screen::SetSize(int width, int height) {
    // Checked before the first write, so a rejected size leaves the old state whole.
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("screen size must be positive, got " + std::to_string(width) + " x " +
                                    std::to_string(height));
    }
    auto& s = S();
    s.width = width;
    s.height = height;
    // A custom safe area must therefore be set after the size.
    s.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    SceneChanges::Note();  // canvases follow the screen
}

void Screen::SetSafeArea(Rect area) {
    S().safeArea = area;
    SceneChanges::Note();
}

void Screen::SetDpi(float dpi) {
    S().dpi = dpi;
    SceneChanges::Note();
}

void Screen::Reset() {
    S() = State{};
    SceneChanges::Note();
}

}  // namespace engine
