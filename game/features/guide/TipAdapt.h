#pragma once
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"

// Places the tutorial's arrow ("JianTou"), hand ("Shou") and bubble ("Tip"),
// children of its object, next to a target; positions are local to its
// object, in canvas units.
class TipAdapt : public engine::Component {
public:
    static constexpr bool kRequiresRectTransform = true;
    enum class TipType { None = 0, Shou = 1, JianTou = 2 };
    enum class TipAlign { Zero = 0, Left = 1, Center = 2, Right = 3 };

    TipType Type = TipType::None;
    TipAlign Align = TipAlign::Zero;

    // Arrow above the target, bubble above the arrow (inside a level).
    void SetFromLevelJianTou(engine::RectTransform* target, engine::RectTransform* alignRect, float targetScale);
    // Arrow below the target, bubble below the arrow (elsewhere).
    void SetFromOtherJianTou(engine::RectTransform* target, engine::RectTransform* alignRect, float targetScale);
    // Hand swipe from start to end, bubble below the start, aligned on the
    // open level screen's board container.
    void SetFromShou(float startX, float startY, float endX, float endY);
    // The bubble's x for an alignment against `target` scaled by `targetScale`.
    static float CaucleXValue(TipAlign align, engine::RectTransform* rect, engine::RectTransform* target, float targetScale);

private:
    engine::RectTransform* ChildRect(const char* name) const;
    // The placements above put the bubble by the target alone. On a screen
    // it can then run off the edge or cover what the step teaches: it moves,
    // keeping its x where it can, to the first of `candidates` (local y
    // values, the placed one first) where it is on the screen and clear of
    // every rectangle of `keepClear` (this object's local space).
    void KeepTipClear(engine::RectTransform* tip, std::vector<float> candidates,
                      const std::vector<engine::Rect>& keepClear) const;
    // In this object's local space: a rectangle's bounds, and the screen's;
    // none outside a canvas on screen.
    engine::Rect LocalBounds(const engine::RectTransform* rect) const;
    std::optional<engine::Rect> ScreenBounds() const;
    // The level screen's word panel and letter board, when it is open.
    std::vector<engine::Rect> LevelKeepClear(std::optional<float>& bandMiddle) const;
};
