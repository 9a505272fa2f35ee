#include "engine/render/HeadlessRenderer.h"

#include <algorithm>

#include "engine/core/File.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Rasterizer.h"

namespace engine {

HeadlessRenderer::HeadlessRenderer(int width, int height) : frame_(std::make_shared<Texture>(width, height, ClearColor)) {
    frame_->SetName("Frame");
}

namespace {

// Whether the first command that reaches `r` paints every pixel of it
// whatever was there (a screen's background): then clearing it first
// changes nothing.
bool FirstCovers(const DrawList& list, const PixelRect& r, const Texture& frame) {
    for (const DrawCommand& c : list.Commands()) {
        if (!Rasterizer::Bounds(c, frame.Width(), frame.Height()).Overlaps(r)) continue;
        return Rasterizer::Covers(c, r, frame);
    }
    return false;
}

}  // namespace

void HeadlessRenderer::Present(const DrawList& list) {
    if (!onDemand_) {
        Draw(list);
        return;
    }
    // The same revision holds the same commands: nothing to copy.
    if (list.Revision() != waitingList_.Revision()) waitingList_ = list;
    waiting_ = true;
}

void HeadlessRenderer::SetDrawOnDemand(bool onDemand) {
    if (onDemand_ && !onDemand && waiting_) Draw(waitingList_);
    onDemand_ = onDemand;
    waiting_ = false;
    waitingList_ = DrawList{};
}

TexturePtr HeadlessRenderer::FrameTexture() const {
    if (waiting_) {
        Draw(waitingList_);
        waiting_ = false;
    }
    return frame_;
}

void HeadlessRenderer::Draw(const DrawList& list) const {
    // Pixels written by anyone else make the kept frame worthless.
    if (frame_->Generation() != drawn_) damage_.Reset();
    const int width = frame_->Width();
    for (const PixelRect& r : damage_.Update(list, width, frame_->Height())) {
        auto& pixels = frame_->MutablePixels();
        if (!FirstCovers(list, r, *frame_)) {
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
    File::WriteAtomic(path, ImageCodec::EncodePng(*FrameTexture()));
}

}  // namespace engine
