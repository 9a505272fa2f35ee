#pragma once
#include "engine/core/Math.h"
#include "engine/text/TextAnchor.h"

namespace engine {

class Font;

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// How a text is laid out. Sizes are in font-size units (canvas units);
// the generator multiplies them, and the extents, by `scaleFactor`, and
// answers in those scaled pixels.
struct TextGenerationSettings {
    const Font* font = nullptr;  // none: the registry's default
    int fontSize = 14;           // below 1 counts as 1
    FontStyle fontStyle = FontStyle::Normal;
    bool richText = true;
    float lineSpacing = 1.0f;  // line pitch as a multiple of the line height
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // Best fit: the largest size from resizeTextMaxSize down to
    // resizeTextMinSize at which the text fits the extents; fontSize is
    // then not used.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    // The rectangle laid out in; an extent of 0 or less is unbounded (no
    // wrapping, no truncation, no fitting in that direction).
    Vector2 generationExtents;
    Vector2 pivot{0.5f, 0.5f};  // the point of the rectangle at the origin, 0..1 from the lower left
    Color color = Color::White();
    float scaleFactor = 1.0f;  // pixels per unit; 0 or less counts as 1

    bool operator==(const TextGenerationSettings&) const = default;
};

}  // namespace engine
