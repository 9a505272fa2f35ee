#pragma once
#include "engine/scene/Component.h"

// On the level screen's travel-key icon: tells the prompter where the
// travel-key tutorial's flight ends.
class SendGuideKeyPos : public engine::Component {
protected:
    void Start() override;
};
