#pragma once
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

// Relative luminance of a colour's sRGB channels, as the web's
// accessibility rules define it (alpha ignored).
inline double RelativeLuminance(Color c) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// From 1 (the same) to 21 (black on white); 4.5 is the least for text.
inline double ContrastRatio(Color a, Color b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline constexpr double ReadableContrast = 4.5;

// `preferred` where it reads on `background`, else whichever of it and
// `fallback` reads better.
inline Color ReadableTextOn(Color background, Color preferred, Color fallback) {
    const double p = ContrastRatio(preferred, background);
    if (p >= ReadableContrast) return preferred;
    return ContrastRatio(fallback, background) > p ? fallback : preferred;
}

}  // namespace engine
