#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

// A vertex in the graphic's local space (y up, canvas units); uv over the
// part's texture with v down, as textures are stored.
struct UIVertex {
    Vector3 position;
    Vector2 uv;
    Color color = Color::White();
};

// Triangles drawn with one texture and one state: one draw command.
struct UIMeshPart {
    TexturePtr texture;  // none: plain white
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;
    bool alphaTexture = false;  // the texture is coverage (glyphs)
    bool grey = false;
    BlendMode blend = BlendMode::Alpha;
    // Only what falls inside this rectangle (local space, as the vertices)
    // is drawn, within the canvas's own clipping.
    std::optional<Rect> clip;
};

// The geometry a graphic builds for itself; the draw pass maps it to screen.
class UIMesh {
public:
    void Clear() { parts_.clear(); }
    bool Empty() const;
    // Starts a part; what is added next goes into it.
    UIMeshPart& BeginPart(TexturePtr texture = nullptr);
    // The part being filled (a plain one is begun when there is none).
    UIMeshPart& Current();
    std::uint32_t AddVertex(const UIVertex& vertex);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Corners bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const UIVertex (&corners)[4]);
    // An upright rectangle; uv0 at its top-left corner, uv1 at its bottom-right.
    void AddRect(const Rect& rect, Color color, Vector2 uv0 = {0, 0}, Vector2 uv1 = {1, 1});

    const std::vector<UIMeshPart>& Parts() const { return parts_; }
    std::vector<UIMeshPart>& Parts() { return parts_; }

private:
    std::vector<UIMeshPart> parts_;
};

}  // namespace engine
