#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/PixelRect.h"

namespace engine {

// Tells which pixels of a frame can differ from the last one drawn.
//
// Each pixel's colour depends only on the commands that reach it, in
// order, and on their textures' pixels. The two lists are matched command
// by command, keeping their order (a shortest edit script over equal
// commands); every pixel that no unmatched command of either list reaches
// is drawn by the same commands as before, so it is the same. The damage
// is the boxes of the unmatched commands, merged into a few rectangles.
// A command is equal only when every byte of its geometry and state is,
// and its texture is the same one, unchanged since (Texture::Generation).
class FrameDamage {
public:
    // At most this many rectangles come back; more are merged.
    static constexpr std::size_t MaxRects = 6;

    // The rectangles to redraw for `list` on a width x height frame, and
    // `list` becomes the last one drawn. The first frame, a new size, or a
    // Reset damage the whole frame; an unchanged frame damages nothing.
    const std::vector<PixelRect>& Update(const DrawList& list, int width, int height);
    // The next Update damages the whole frame.
    void Reset();

    const std::vector<PixelRect>& Rects() const { return rects_; }
    // The list last drawn (empty before the first Update).
    const DrawList& Last() const { return last_; }
    // The union of the rectangles.
    PixelRect Bounds() const;

    // Whether two commands draw exactly the same pixels, given their
    // textures' generations.
    static bool Same(const DrawCommand& a, std::uint64_t aGeneration, const DrawCommand& b, std::uint64_t bGeneration);

private:
    void AddRect(const PixelRect& r);
    void Merge();

    DrawList last_;
    std::vector<std::uint64_t> kept_;  // the last list's texture generations
    std::vector<std::uint64_t> next_;
    std::vector<PixelRect> rects_;
    int width_ = -1, height_ = -1;
};

}  // namespace engine
