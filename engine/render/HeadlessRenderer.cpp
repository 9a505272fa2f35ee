#include "engine/render/HeadlessRenderer.h"

#include <algorithm>

#include "engine/core/File.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Rasterizer.h"

namespace engine {

HeadlessRenderer::HeadlessRenderer(int width, int height) : frame_(std::make_shared<Texture>(width, height, ClearColor)) {
    frame_->SetName("Frame");
}

void HeadlessRenderer::Present(const DrawList& list) {
    // Pixels written by anyone else make the kept frame worthless.
    if (frame_->Generation() != drawn_) damage_.Reset();
    const int width = frame_->Width();
    for (const PixelRect& r : damage_.Update(list, width, frame_->Height())) {
        auto& pixels = frame_->MutablePixels();
        for (int y = r.y0; y < r.y1; ++y) {
            auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y) * width;
            std::fill(row + r.x0, row + r.x1, ClearColor);
        }
        Rasterizer::Draw(list, *frame_, r);
    }
    drawn_ = frame_->Generation();
}

void HeadlessRenderer::SaveScreenshot(const std::filesystem::path& path) const {
    File::WriteAtomic(path, ImageCodec::EncodePng(*frame_));
}

}  // namespace engine
