#pragma once
#include "engine/scene/Component.h"

// The mega icon of the home; it has no box to open until the event is built.
class MegaHomeIcon : public engine::Component {
public:
    bool IsCanOpenBox() const { return false; }
};
