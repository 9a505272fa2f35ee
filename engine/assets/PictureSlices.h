#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The nine-slice insets of a picture travel inside its PNG file, as a text
// chunk with the keyword "Slice" and the value "left,bottom,right,top" in
// pixels, so a framed picture and its slicing can never part.
namespace PictureSlices {

inline constexpr const char* Keyword = "Slice";

// The insets a PNG carries; none for other files, a PNG without the chunk,
// or a value that is not four numbers from 0 up.
std::optional<Vector4> Read(std::span<const std::uint8_t> bytes);
// `png` with the chunk put right after its header chunk; throws
// std::invalid_argument when `png` is no PNG.
std::vector<std::uint8_t> Write(std::span<const std::uint8_t> png, Vector4 border);

}  // namespace PictureSlices

}  // namespace engine
