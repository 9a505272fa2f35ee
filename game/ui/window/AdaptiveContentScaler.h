#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"

// Shrinks its content to fit the parent's rectangle once it starts: the box
// round its active children, symmetric about its pivot, padded; never
// enlarges.
class AdaptiveContentScaler : public engine::Component {
public:
    static constexpr bool kRequiresRectTransform = true;
    enum class FitMode { Min = 0, Width = 1, Height = 2 };

    FitMode fitMode = FitMode::Min;
    float PanddingWidth = 0;
    float PanddingHeight = 0;
    // Outlines the measured content, for checking templates.
    engine::Ref<engine::RectTransform> ShowTestRect;

    void PerformScaleFit();
    engine::Rect CalculateLocalBounds() const;
    // The scale for content (cw, ch) in a viewport (vw, vh), at most 1.
    // Throws std::invalid_argument "unknown FitMode type" for a mode out of
    // the enumeration.
    float GetFinalScale(float cw, float ch, float vw, float vh) const;

protected:
    void Start() override;

private:
    engine::Ref<engine::RectTransform> _selfRect;
    engine::Ref<engine::RectTransform> _viewportRect;
};
