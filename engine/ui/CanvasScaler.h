#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Sets the scale factor of the root canvas on its object.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode {
        MatchWidthOrHeight,  // blend of the width and height ratios, on a log scale
        Expand,              // the smaller ratio: the reference fits inside the screen
        Shrink,              // the larger ratio: the reference covers the screen
    };

    ScaleMode UiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode mode) { SceneChanges::Set(mode_, mode); }
    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution);  // throws unless both sides are positive
    ScreenMatchMode GetScreenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) { SceneChanges::Set(matchMode_, mode); }
    // 0 matches the width, 1 the height.
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { SceneChanges::Set(match_, math::Clamp01(match)); }
    // The factor in constant pixel size mode.
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);  // throws unless positive
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v) { SceneChanges::Set(referencePixelsPerUnit_, v); }

    float ComputeScaleFactor(Vector2 screenSize) const;

private:
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    Vector2 referenceResolution_{800, 600};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0;
    float scaleFactor_ = 1;
    float referencePixelsPerUnit_ = 100;
};

}  // namespace engine
