#pragma once
#include <map>

#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

// The settings screen. Its least form keeps the switch states its rows
// save; the music, sound and vibration switchboards come with the screen.
class UISettingView : public UI::UIView {
public:
    enum class SettingType { Music = 0, Sound = 1, Vibration = 2 };

    class UISetting : public UI::UIViewWindow<UISettingView> {
    public:
        void Save(SettingType key, bool isOn);

        // The last state saved for each switch.
        const std::map<SettingType, bool>& Saved() const { return _saved; }
        int SaveCount() const { return _saveCount; }

    private:
        std::map<SettingType, bool> _saved;
        int _saveCount = 0;
    };
};

using UISetting = UISettingView::UISetting;
