#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Fades and gates a whole subtree. The effective values multiply (alpha) or
// combine (the flags) every enabled group from an object up to the first
// group that ignores its parents.
class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);  // clamped to 0..1
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool v) { SceneChanges::Set(interactable_, v); }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { SceneChanges::Set(blocksRaycasts_, v); }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { SceneChanges::Set(ignoreParentGroups_, v); }

    static float EffectiveAlpha(const GameObject* object);
    static bool EffectiveInteractable(const GameObject* object);
    static bool EffectiveBlocksRaycasts(const GameObject* object);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
