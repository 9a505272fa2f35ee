#include "engine/render/HeadlessRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/File.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Rasterizer.h"

namespace engine {

HeadlessRenderer::HeadlessRenderer(int width, int height) : frame_(std::make_shared<Texture>(width, height, ClearColor)) {
    frame_->SetName("Frame");
}

namespace {

// Whether the first command that reaches `r` paints every pixel of it with
// one opaque colour (a plain rectangle, as a screen's background is): then
// clearing it first changes nothing.
bool FirstCovers(const DrawList& list, const PixelRect& r, int width, int height) {
    for (const DrawCommand& c : list.Commands()) {
        if (!Rasterizer::Bounds(c, width, height).Overlaps(r)) continue;
        if (c.texture || !c.holes.empty() || c.blend != BlendMode::Alpha || c.vertices.size() != 4 || c.indices.size() != 6) return false;
        const Color color = c.vertices[0].color;
        float xs[2] = {c.vertices[0].position.x, c.vertices[0].position.x}, ys[2] = {c.vertices[0].position.y, c.vertices[0].position.y};
        for (const DrawVertex& v : c.vertices) {
            if (!(v.color == color) || !(v.position.x == xs[0] || v.position.x == xs[1] || xs[0] == xs[1])) return false;
            if (!(v.position.y == ys[0] || v.position.y == ys[1] || ys[0] == ys[1])) return false;
            if (v.position.x != xs[0]) xs[1] = v.position.x;
            if (v.position.y != ys[0]) ys[1] = v.position.y;
        }
        if (!(color.a >= 1.0f) || !std::isfinite(color.r) || !std::isfinite(color.g) || !std::isfinite(color.b)) return false;
        // Four corners of an upright rectangle, each used, split along a
        // diagonal into two triangles.
        int used[4] = {0, 0, 0, 0};
        for (std::uint32_t i : c.indices) {
            if (i >= 4) return false;
            ++used[i];
        }
        int shared = 0;
        for (int i = 0; i < 4; ++i) {
            if (used[i] == 0 || used[i] > 2) return false;
            shared += used[i] == 2;
        }
        int corners[4] = {0, 0, 0, 0};  // each of the four corners once
        for (const DrawVertex& v : c.vertices) ++corners[(v.position.x == xs[1] ? 1 : 0) + (v.position.y == ys[1] ? 2 : 0)];
        if (shared != 2 || corners[0] != 1 || corners[1] != 1 || corners[2] != 1 || corners[3] != 1) return false;
        int a = -1, b = -1;
        for (int i = 0; i < 4; ++i) {
            if (used[i] != 2) continue;
            (a < 0 ? a : b) = i;
        }
        const bool diagonal = c.vertices[a].position.x != c.vertices[b].position.x && c.vertices[a].position.y != c.vertices[b].position.y;
        const float x0 = std::min(xs[0], xs[1]), x1 = std::max(xs[0], xs[1]);
        const float y0 = std::min(ys[0], ys[1]), y1 = std::max(ys[0], ys[1]);
        // Every pixel centre well inside, away from the snapping of the edges.
        const bool inside = x0 <= r.x0 + 0.25f && x1 >= r.x1 - 0.25f && y0 <= r.y0 + 0.25f && y1 >= r.y1 - 0.25f;
        if (!diagonal || !inside) return false;
        if (c.clip) {
            const Rect& k = c.clipRect;
            if (!(k.xMin() <= r.x0 + 0.25f && k.xMax() >= r.x1 - 0.25f && k.yMin() <= r.y0 + 0.25f && k.yMax() >= r.y1 - 0.25f)) return false;
        }
        return true;
    }
    return false;
}

}  // namespace

void HeadlessRenderer::Present(const DrawList& list) {
    // Pixels written by anyone else make the kept frame worthless.
    if (frame_->Generation() != drawn_) damage_.Reset();
    const int width = frame_->Width();
    for (const PixelRect& r : damage_.Update(list, width, frame_->Height())) {
        auto& pixels = frame_->MutablePixels();
        if (!FirstCovers(list, r, width, frame_->Height())) {
            for (int y = r.y0; y < r.y1; ++y) {
                Texture::FillPixels(pixels.data() + static_cast<std::size_t>(y) * width + r.x0, static_cast<std::size_t>(r.Width()),
                                    ClearColor);
            }
        }
        Rasterizer::Draw(list, *frame_, r, threads_);
    }
    drawn_ = frame_->Generation();
}

void HeadlessRenderer::SaveScreenshot(const std::filesystem::path& path) const {
    File::WriteAtomic(path, ImageCodec::EncodePng(*frame_));
}

}  // namespace engine
