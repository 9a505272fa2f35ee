#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

class SettingCtrl;

// The settings dialog of the home: music, sound and vibration switches,
// contact-us, about and, when the consent platform asks for it, the
// privacy options.
class UISettingView : public UI::UIView {
public:
    enum class SettingType { Music = 0, Sound = 1, Vibration = 2 };

    SettingCtrl* MusicCtrl = nullptr;
    SettingCtrl* SoundCtrl = nullptr;
    SettingCtrl* VibrationCtrl = nullptr;
    engine::GameObject* PSObj = nullptr;
    engine::Animator* Ani = nullptr;
    engine::RectTransform* VerRct = nullptr;
    engine::RectTransform* BgRct = nullptr;

    void OnButtonClick(const std::string& buttonName) override;

    // The closing of the home's small dialogs: the sound, the report, the
    // close state, then the window goes. Later taps still report but the
    // window closes once.
    static void CloseDialog(UI::UIView& view, engine::Animator* ani, const std::string& value, bool& closing);

    class UISetting : public UI::UIViewWindow<UISettingView> {
    public:
        // A switch was flipped by the player.
        void Save(SettingType key, bool isOn);

    protected:
        void OnVisible() override;
    };

private:
    bool _closing = false;
};

using UISetting = UISettingView::UISetting;
