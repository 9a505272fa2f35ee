#pragma once
#include "engine/scene/Component.h"

// The word-brain tutorial's button: it opens the word-brain window.
class WBGuideButtonClick : public engine::Component {
public:
    void GoToWordBrain();
};
