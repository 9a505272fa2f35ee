#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// One vertex in screen pixels (origin top-left, y down); uv over the
// command's texture (v down); colour multiplies the texel.
struct DrawVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

// A shape cut out of a command's coverage (the tutorial's holes): inside it
// the command's alpha is multiplied by (1 - coverage), softened over
// `feather` pixels at the edge.
struct DrawHole {
    enum class Shape { Rect, Ellipse, RoundedRect } shape = Shape::Rect;
    Rect rect;              // screen pixels, y down
    float cornerRadius = 0; // RoundedRect only
    float feather = 0;
};

enum class BlendMode { Alpha, Additive };

// A batch of triangles drawn with one texture (none: plain white) and one
// state. Commands draw in list order.
struct DrawCommand {
    TexturePtr texture;
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
    bool clip = false;
    Rect clipRect;                       // screen pixels, y down
    std::vector<DrawHole> holes;
    bool grey = false;                   // desaturate (the grey material)
    bool alphaTexture = false;           // texture is a coverage mask (glyphs): rgb from vertex colour
    BlendMode blend = BlendMode::Alpha;
    // Names the command's contents: two commands of one stamp draw alike
    // (their textures' pixels aside). 0: unnamed, compare the contents.
    std::uint64_t stamp = 0;

    static std::uint64_t NewStamp();
};

// What one frame draws; filled by the UI, consumed by a renderer.
class DrawList {
public:
    // Changes whenever the list may have changed; a copy keeps it, so two
    // lists of one revision hold the same commands.
    std::uint64_t Revision() const { return revision_; }

    void Clear() {
        commands_.clear();
        Touch();
    }
    DrawCommand& Add(DrawCommand cmd) {
        Touch();
        commands_.push_back(std::move(cmd));
        return commands_.back();
    }
    // A textured quad with corners in order top-left, top-right,
    // bottom-right, bottom-left, and uvs (u0,v0)-(u1,v1).
    DrawCommand& AddQuad(const Vector2 corners[4], Vector2 uv0, Vector2 uv1, Color color, TexturePtr texture = nullptr);
    const std::vector<DrawCommand>& Commands() const { return commands_; }
    // Makes the list copies of `commands`, in order, copying only those
    // whose stamp differs from the one already in their place; the
    // revision changes only when the list does.
    void Assign(const std::vector<const DrawCommand*>& commands);
    std::vector<DrawCommand>& Commands() {
        Touch();
        return commands_;
    }

private:
    void Touch();

    std::vector<DrawCommand> commands_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
