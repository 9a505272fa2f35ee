/*
 * Resolves the fade, interactable and raycast-blocking state of an object by walking its parent
 * chain. The three static queries share one walk and recompute on each call, so changing a group
 * leaves no cached result to refresh. Groups with alpha 0.5 and 0.4 on the chain give 0.2.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Math.h"

namespace engine {

namespace {
// Visits the enabled groups from `object` upwards, stopping after an object
// whose group ignores its parents.
template <class Fn>
void ForEachGroup(const GameObject* object, Fn fn) {
    for (const GameObject* o = object; o; o = o->Parent()) {
        bool stop = false;
        const auto groups = o->ComponentsOfType<CanvasGroup>();
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const CanvasGroup* g = groups[i];
            if (!g->Enabled()) continue;
            fn(*g);
            // The walk stops only after this object's groups are all visited, so its other enabled
            // groups still count.
            stop = stop || g->IgnoreParentGroups();
        }
        if (stop) return;
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float alpha) { SceneChanges::Set(alpha_, math::Clamp01(alpha)); }

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject* object) {
    bool v = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { v = v && g.Interactable(); });
    return v;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject* object) {
    bool v = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { v = v && g.BlocksRaycasts(); });
    return v;
}

}  // namespace engine
