#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

// The home screen's play button: the newest classic level's number, or
// "coming soon" once every shipped level is passed.
class PlayButtonCtrl : public engine::Component {
public:
    engine::Ref<engine::Text> LevelTxt;
    engine::Ref<engine::GameObject> PlayBtnObj, CommingSoonObj, TwisterObj;

    // Fills the button; runs at start.
    void Refresh();

protected:
    void Start() override { Refresh(); }
};
