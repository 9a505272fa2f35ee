#pragma once
#include <filesystem>

#include "engine/render/FrameDamage.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// Draws every frame off-screen into a texture of the screen size, for
// screenshots and checks from outside. Before the first frame the picture
// is all ClearColor. Only what changed since the last frame is cleared and
// drawn again (FrameDamage), which gives the pixels a whole redraw would.
//
// Drawn on demand, a frame is only kept as its draw list until something
// reads the picture (FrameTexture): then what changed since the last
// picture drawn is drawn, the same pixels as drawing every frame.
class HeadlessRenderer final : public RenderBackend {
public:
    explicit HeadlessRenderer(int width = DefaultWidth, int height = DefaultHeight);

    int Width() const override { return frame_->Width(); }
    int Height() const override { return frame_->Height(); }
    void Present(const DrawList& list) override;
    TexturePtr FrameTexture() const override;
    // What the last drawing drew anew: empty when the frame did not change.
    const std::vector<PixelRect>& Damage() const { return damage_.Rects(); }
    bool FrameChanged() const override { return onDemand_ ? waiting_ : !damage_.Rects().empty(); }
    // Off by default: every Present draws.
    void SetDrawOnDemand(bool onDemand);
    // The next Present draws the whole frame again.
    void Invalidate() { damage_.Reset(); }
    // Threads the rasteriser shares a frame among (0: its default).
    void SetThreads(int threads) { threads_ = threads; }

    // Writes the last frame as a PNG, atomically; a failed write throws
    // FileError.
    void SaveScreenshot(const std::filesystem::path& path) const;

private:
    // Draws `list` into the frame: the picture is drawn when read, even
    // through a const renderer.
    void Draw(const DrawList& list) const;

    TexturePtr frame_;
    mutable FrameDamage damage_;
    mutable std::uint64_t drawn_ = 0;  // the frame's generation as the last drawing left it
    int threads_ = 0;
    bool onDemand_ = false;
    DrawList waitingList_;          // on demand: the last frame presented
    mutable bool waiting_ = false;  // and it is not drawn yet
};

}  // namespace engine
