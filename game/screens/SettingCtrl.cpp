/*
 * Drives one settings switch. Init stores the owner, key and state and shows the matching pose; a
 * click then goes through ChangeStatus, which animates, flips and saves.
 */
#include "game/screens/SettingCtrl.h"

#include <limits>

#include "engine/scene/CloneMap.h"
#include "engine/ui/Selectable.h"

void SettingCtrl::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        // The listener holds a checked reference, so a click arriving after the row is gone does
        // nothing.
        engine::Ref<SettingCtrl> self(this);
        button->onClick.AddListener([self] {
            if (self) self->ChangeStatus();
        });
    }
}

void SettingCtrl::Init(UISettingView::UISetting* ctrl, UISettingView::SettingType key, bool isOn) {
    _Ctrl = ctrl;
    _Key = key;
    _IsOn = isOn;
    const float end = std::numeric_limits<float>::infinity();
    if (isOn) {
        Open(end);
    } else {
        Close(end);
    }
}

void SettingCtrl::PlayState(const char* state, float nor) {
    if (!_Animator) return;
    // Plays the state on the first layer that has it; if no layer does, the pose stays as it is.
    for (int layer = 0; layer < _Animator->LayerCount(); ++layer) {
        if (_Animator->HasState(layer, state)) {
            _Animator->Play(state, layer, nor);
            return;
        }
    }
}

void SettingCtrl::Open(float nor) {
    if (_Icon) {
        _Icon->SetSprite(_On);
        _Icon->SetNativeSize();
    }
    PlayState("btn_slides", nor);
}

void SettingCtrl::Close(float nor) {
    if (_Icon) {
        _Icon->SetSprite(_Off);
        _Icon->SetNativeSize();
    }
    PlayState("btn_slides_close", nor);
}

void SettingCtrl::ChangeStatus() {
    const float start = -std::numeric_limits<float>::infinity();
    // Chosen from the old state: a switch that is on plays Close, turns false and saves false.
    if (_IsOn) {
        Close(start);
    } else {
        Open(start);
    }
    _IsOn = !_IsOn;
    if (_Ctrl) _Ctrl->Save(_Key, _IsOn);
}

void SettingCtrl::RemapReferences(const engine::CloneMap& map) {
    // A cloned row must drive its own icon and animator, not the template's.
    _Icon = map.Remap(_Icon);
    _Animator = map.Remap(_Animator);
}
