#include "game/screens/UISettingView.h"

#include "game/ui/window/ViewRegistration.h"

UISettingView::UISetting::UISetting() { RegisterViewComponent<UISettingView>("UISettingView"); }

void UISettingView::UISetting::Save(SettingType key, bool isOn) {
    _saved[key] = isOn;
    ++_saveCount;
}
