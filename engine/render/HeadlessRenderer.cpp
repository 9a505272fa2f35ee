#include "engine/render/HeadlessRenderer.h"

#include "engine/core/File.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Rasterizer.h"

namespace engine {

HeadlessRenderer::HeadlessRenderer(int width, int height) : frame_(std::make_shared<Texture>(width, height, ClearColor)) {
    frame_->SetName("Frame");
}

void HeadlessRenderer::Present(const DrawList& list) {
    frame_->Fill(ClearColor);
    Rasterizer::Draw(list, *frame_);
}

void HeadlessRenderer::SaveScreenshot(const std::filesystem::path& path) const {
    File::WriteAtomic(path, ImageCodec::EncodePng(*frame_));
}

}  // namespace engine
