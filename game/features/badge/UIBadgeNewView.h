#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Button;
}

// The badge-gained panel inside the settle screen: its collect leads on
// from the won badge.
class UIBadgeNewView : public engine::Component {
public:
    engine::Button* CollectBtn = nullptr;

    void CollectHandle();
    bool IsCollect() const { return _isCollect; }

protected:
    void Start() override;

private:
    bool _isCollect = false;
};
