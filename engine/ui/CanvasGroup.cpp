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
        for (int i = 0; i < o->ComponentCount(); ++i) {
            auto* g = dynamic_cast<const CanvasGroup*>(o->ComponentAt(i));
            if (!g || !g->Enabled()) continue;
            fn(*g);
            stop = stop || g->IgnoreParentGroups();
        }
        if (stop) return;
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float alpha) { alpha_ = math::Clamp01(alpha); }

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
