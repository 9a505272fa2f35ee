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
};

// What one frame draws; filled by the UI, consumed by a renderer.
class DrawList {
public:
    void Clear() { commands_.clear(); }
    DrawCommand& Add(DrawCommand cmd) {
        commands_.push_back(std::move(cmd));
        return commands_.back();
    }
    // A textured quad with corners in order top-left, top-right,
    // bottom-right, bottom-left, and uvs (u0,v0)-(u1,v1).
    DrawCommand& AddQuad(const Vector2 corners[4], Vector2 uv0, Vector2 uv1, Color color, TexturePtr texture = nullptr);
    const std::vector<DrawCommand>& Commands() const { return commands_; }
    std::vector<DrawCommand>& Commands() { return commands_; }

private:
    std::vector<DrawCommand> commands_;
};

}  // namespace engine
