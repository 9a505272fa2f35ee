#pragma once
#include <filesystem>

#include "engine/render/FrameDamage.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// Draws every frame off-screen into a texture of the screen size, for
// screenshots and checks from outside. Before the first frame the picture
// is all ClearColor. Only what changed since the last frame is cleared and
// drawn again (FrameDamage), which gives the pixels a whole redraw would.
class HeadlessRenderer final : public RenderBackend {
public:
    explicit HeadlessRenderer(int width = DefaultWidth, int height = DefaultHeight);

    int Width() const override { return frame_->Width(); }
    int Height() const override { return frame_->Height(); }
    void Present(const DrawList& list) override;
    TexturePtr FrameTexture() const override { return frame_; }
    // What the last Present drew anew: empty when the frame did not change.
    const std::vector<PixelRect>& Damage() const { return damage_.Rects(); }
    bool FrameChanged() const override { return !damage_.Rects().empty(); }
    // The next Present draws the whole frame again.
    void Invalidate() { damage_.Reset(); }
    // Threads the rasteriser shares a frame among (0: its default).
    void SetThreads(int threads) { threads_ = threads; }

    // Writes the last frame as a PNG, atomically; a failed write throws
    // FileError.
    void SaveScreenshot(const std::filesystem::path& path) const;

private:
    TexturePtr frame_;
    FrameDamage damage_;
    std::uint64_t drawn_ = 0;  // the frame's generation as Present left it
    int threads_ = 0;
};

}  // namespace engine
