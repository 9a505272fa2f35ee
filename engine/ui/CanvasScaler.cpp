/*
 * Validates the scaling inputs and turns a screen size into a canvas scale factor, either the
 * fixed one or one derived from the screen-to-reference ratios.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>
#include <stdexcept>

namespace engine {

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    // Written as a negated test so that NaN, for which every comparison is false, is rejected too.
    if (!(resolution.x > 0 && resolution.y > 0)) {
        throw std::invalid_argument("a reference resolution needs a positive width and height");
    }
    SceneChanges::Set(referenceResolution_, resolution);
}

void CanvasScaler::SetScaleFactor(float factor) {
    if (!(factor > 0)) throw std::invalid_argument("a canvas scale factor must be positive");
    SceneChanges::Set(scaleFactor_, factor);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    float rx = screen.x / referenceResolution_.x;
    float ry = screen.y / referenceResolution_.y;
    switch (matchMode_) {
        case ScreenMatchMode::Expand:
            return std::min(rx, ry);
        case ScreenMatchMode::Shrink:
            return std::max(rx, ry);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // On a log scale, so halfway between a 2x and a 0.5x ratio is 1x.
    float log = math::LerpUnclamped(std::log2(rx), std::log2(ry), match_);
    // For a 1600x600 screen, an 800x600 reference and match 0.5, the logs 1 and 0 blend to 0.5,
    // giving about 1.41.
    return std::exp2(log);
}

}  // namespace engine
