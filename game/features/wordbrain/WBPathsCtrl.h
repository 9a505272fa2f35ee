#pragma once
#include <vector>

#include "engine/scene/CloneMap.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class RectTransform;
}

// The path between the word-brain rungs: one segment per rung, lit at full
// width once the rung is paid.
class WBPathsCtrl : public engine::Component {
public:
    static constexpr float LitWidth = 100.0f;
    std::vector<engine::RectTransform*> Rect;

    void SetLit(int index, bool lit);
    float Width(int index) const;
    // From width 0 to lit over `seconds`.
    engine::Task<> Grow(int index, float seconds);

    void RemapReferences(const engine::CloneMap& map) override {
        for (auto*& r : Rect) r = map.Remap(r);
    }

private:
    engine::RectTransform* At(int index) const;
};
