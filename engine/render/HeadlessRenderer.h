#pragma once
#include <filesystem>

#include "engine/render/RenderBackend.h"

namespace engine {

// Draws every frame off-screen into a texture of the screen size, for
// screenshots and checks from outside. Before the first frame the picture
// is all ClearColor.
class HeadlessRenderer final : public RenderBackend {
public:
    explicit HeadlessRenderer(int width = DefaultWidth, int height = DefaultHeight);

    int Width() const override { return frame_->Width(); }
    int Height() const override { return frame_->Height(); }
    void Present(const DrawList& list) override;
    TexturePtr FrameTexture() const override { return frame_; }

    // Writes the last frame as a PNG, atomically; a failed write throws
    // FileError.
    void SaveScreenshot(const std::filesystem::path& path) const;

private:
    TexturePtr frame_;
};

}  // namespace engine
