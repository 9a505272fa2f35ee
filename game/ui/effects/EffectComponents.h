#pragma once
#include "engine/scene/Component.h"

// One-line effects placed on view templates.

// Registers these effects, the coin counter and the coin flight view under
// their class names, so view templates can carry them. The game's root
// calls it once; calling it again changes nothing.
void RegisterEffectComponents();

// Plays the particle system on its object when it starts.
class PlayPS : public engine::Component {
protected:
    void Start() override;
};

// Turns its object about z, `Speed` degrees a second, clockwise.
class RotateAni : public engine::Component {
public:
    float Speed = 2;

protected:
    void Update() override;
};

// Plays the animator state "ABTest17" when created, on Android builds.
class MaskAniTest : public engine::Component {
protected:
    void Awake() override;
};

// Makes its image 166/255 opaque when created, on Android builds.
class MaskUITest : public engine::Component {
protected:
    void Awake() override;
};
