#pragma once
#include "engine/render/RenderBackend.h"

namespace engine {

// For unit tests: takes frames and draws nothing, keeps nothing.
class NullRenderer final : public RenderBackend {
public:
    explicit NullRenderer(int width = DefaultWidth, int height = DefaultHeight)
        : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {}

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Present(const DrawList&) override {}
    TexturePtr FrameTexture() const override { return nullptr; }

private:
    int width_;
    int height_;
};

}  // namespace engine
