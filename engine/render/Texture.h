#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// An RGBA8 picture kept on the CPU: the software renderer draws from and
// into these. Row 0 is the top row; pixels are straight (not premultiplied).
class Texture {
public:
    Texture() = default;
    Texture(int width, int height, Color32 fill = {0, 0, 0, 0});

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    const std::vector<Color32>& Pixels() const { return pixels_; }
    std::vector<Color32>& MutablePixels() { return pixels_; }
    void Resize(int width, int height, Color32 fill = {0, 0, 0, 0});
    void Fill(Color32 c);

    // Bilinear sample at normalised coordinates (u right, v down), clamped.
    Color Sample(float u, float v) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    std::vector<Color32> pixels_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
