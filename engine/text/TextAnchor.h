#pragma once

namespace engine {

// Where text sits in its rectangle: vertical (upper, middle, lower) by
// horizontal (left, center, right), in the engine's order.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// 0 left, 1 center, 2 right.
constexpr int HorizontalAlignment(TextAnchor a) { return static_cast<int>(a) % 3; }
// 0 upper, 1 middle, 2 lower.
constexpr int VerticalAlignment(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace engine
