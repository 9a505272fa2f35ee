#include "game/screens/UISettingView.h"


void UISettingView::UISetting::Save(SettingType key, bool isOn) {
    _saved[key] = isOn;
    ++_saveCount;
}
