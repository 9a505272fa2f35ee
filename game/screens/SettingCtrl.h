#pragma once
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "game/screens/UISettingView.h"

// One switch row of the settings screen: an icon that slides between its on
// and off poses.
class SettingCtrl : public engine::Component {
public:
    engine::Image* _Icon = nullptr;
    engine::Animator* _Animator = nullptr;
    engine::SpritePtr _On;
    engine::SpritePtr _Off;
    UISettingView::UISetting* _Ctrl = nullptr;
    UISettingView::SettingType _Key = UISettingView::SettingType::Music;
    bool _IsOn = false;

    // Shows the switch's end pose at once.
    void Init(UISettingView::UISetting* ctrl, UISettingView::SettingType key, bool isOn);
    void Open(float nor);
    void Close(float nor);
    // The switch's click: flips, animates and, with its window, saves.
    void ChangeStatus();

protected:
    // The template binds the switch's click to ChangeStatus: the button on
    // this object, when there is one.
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void PlayState(const char* state, float nor);
};
