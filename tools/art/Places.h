#pragma once
#include <cstdint>
#include <string>

#include "engine/render/Texture.h"
#include "tools/art/Kit.h"

namespace art {

// What a place's picture shows, read from the list: the land ("mountains",
// "hills", "desert", "sea", "canyon", "karst", "savanna", "fields"), a
// landmark, trees, and flags ("water", "snow", "night", "aurora").
struct Scene {
    std::string land = "hills";
    std::string mark;
    std::string trees;
    bool water = false, snow = false, night = false, aurora = false;
};

Scene ReadScene(const std::string& words);

// A seeded generator: the same name always paints the same place.
class Seeded {
public:
    explicit Seeded(const std::string& name);
    float Next();  // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
    int Pick(int n) { return static_cast<int>(Next() * n) % n; }

private:
    std::uint64_t state_;
};

// The place's full-size background, painted.
engine::Texture PaintPlace(const std::string& name, const Scene& scene, int width, int height);
// A medallion with the place's initial and a motif, or the locked form.
engine::Texture PaintBadge(Kit& kit, const std::string& name, const Scene& scene, int size);
engine::Texture PaintLockedBadge(Kit& kit, int size);
// The picture boxed down by a whole factor.
engine::Texture Shrink(const engine::Texture& picture, int factor);

}  // namespace art
