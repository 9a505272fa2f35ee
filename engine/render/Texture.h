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
    // A copy is a picture of its own: it gets its own generation.
    Texture(const Texture& other) : width_(other.width_), height_(other.height_), name_(other.name_), pixels_(other.pixels_) {}
    Texture(Texture&& other) noexcept
        : width_(other.width_), height_(other.height_), name_(std::move(other.name_)), pixels_(std::move(other.pixels_)) {
        other.generation_ = 0;
    }
    Texture& operator=(const Texture& other);
    Texture& operator=(Texture&& other) noexcept;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    const std::vector<Color32>& Pixels() const { return pixels_; }
    // Counts as a change of the pixels: write through the reference before
    // the next frame is drawn, never keep it.
    std::vector<Color32>& MutablePixels() {
        generation_ = 0;
        return pixels_;
    }
    void Resize(int width, int height, Color32 fill = {0, 0, 0, 0});
    void Fill(Color32 c);
    // Sets `count` pixels from `first` on to `c`, four bytes at a time.
    static void FillPixels(Color32* first, std::size_t count, Color32 c);
    // Changes with every write to the pixels and differs between textures,
    // so a renderer can tell a picture drawn last frame from one changed
    // since. Read it on one thread at a time.
    std::uint64_t Generation() const;

    // Bilinear sample at normalised coordinates (u right, v down), clamped.
    Color Sample(float u, float v) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    std::vector<Color32> pixels_;
    mutable std::uint64_t generation_ = 0;  // 0: changed, numbered on the next read
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
