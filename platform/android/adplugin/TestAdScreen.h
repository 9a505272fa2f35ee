#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace platform::android {

// What the plug-in puts over the game while a full-screen test ad shows:
// the unit, the seconds left and a close button ("btn_TestAdClose", so a
// script can press it). Main thread.
class TestAdScreen : public engine::Component {
public:
    static constexpr const char* ObjectName = "TestAdScreen";
    static constexpr const char* CloseButtonName = "btn_TestAdClose";
    // Above the game's windows, its toasts and the debug box: an ad covers
    // the whole app.
    static constexpr int SortingOrder = 30000;

    // Opens the screen for a show that ends at `endsAt` (the engine's real
    // time); `onClose` runs once when the player closes it first.
    static TestAdScreen* Open(const std::string& unitId, bool rewarded, double endsAt, std::function<void()> onClose);
    // Takes the screen away (the show ended); no close action.
    void Dismiss();

    // Whole seconds left, as the countdown shows them.
    int SecondsLeft() const;

protected:
    void Update() override;

private:
    void Refresh();
    void OnCloseClicked();

    double endsAt_ = 0;
    int shown_ = -1;
    engine::Text* countdown_ = nullptr;
    std::function<void()> onClose_;
};

}  // namespace platform::android
