#pragma once
#include "engine/scene/CloneMap.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The word-brain window's double-score badge: the period's length, hidden
// once the period is over.
class WBDoubleCtrl : public engine::Component {
public:
    engine::GameObject* EffectObj = nullptr;
    engine::Text* CountDownTxt = nullptr;

    void Refresh();
    // Shows the effect for a second.
    void PlayEffect();

    void RemapReferences(const engine::CloneMap& map) override {
        EffectObj = map.Remap(EffectObj);
        CountDownTxt = map.Remap(CountDownTxt);
    }

protected:
    void Start() override { Refresh(); }
    void Update() override;

private:
    int _lastSecond = -1;
    double _effectLeft = 0.0;
};
