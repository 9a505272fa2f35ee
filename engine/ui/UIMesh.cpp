/*
 * Collects vertices and indices into parts; whatever is added goes to the last part, and one is
 * begun if there is none.
 */
#include "engine/ui/UIMesh.h"

namespace engine {

bool UIMesh::Empty() const {
    for (auto& p : parts_) {
        if (!p.indices.empty()) return false;
    }
    return true;
}

UIMeshPart& UIMesh::BeginPart(TexturePtr texture) {
    parts_.emplace_back();
    parts_.back().texture = std::move(texture);
    return parts_.back();
}

UIMeshPart& UIMesh::Current() { return parts_.empty() ? BeginPart() : parts_.back(); }

std::uint32_t UIMesh::AddVertex(const UIVertex& vertex) {
    auto& part = Current();
    part.vertices.push_back(vertex);
    // Indices count from the start of the current part, so one must not be used after BeginPart.
    return static_cast<std::uint32_t>(part.vertices.size() - 1);
}

void UIMesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    auto& indices = Current().indices;
    indices.insert(indices.end(), {a, b, c});
}

void UIMesh::AddQuad(const UIVertex (&corners)[4]) {
    std::uint32_t first = AddVertex(corners[0]);
    for (int i = 1; i < 4; ++i) AddVertex(corners[i]);
    AddTriangle(first, first + 1, first + 2);
    // Both triangles share the diagonal from first to first + 2 and keep the same winding.
    AddTriangle(first + 2, first + 3, first);
}

void UIMesh::AddRect(const Rect& r, Color color, Vector2 uv0, Vector2 uv1) {
    // Positions run y up but v runs down, so the bottom corners take uv1.y.
    const UIVertex corners[4] = {
        {{r.xMin(), r.yMin(), 0}, {uv0.x, uv1.y}, color},
        {{r.xMin(), r.yMax(), 0}, {uv0.x, uv0.y}, color},
        {{r.xMax(), r.yMax(), 0}, {uv1.x, uv0.y}, color},
        {{r.xMax(), r.yMin(), 0}, {uv1.x, uv1.y}, color},
    };
    AddQuad(corners);
}

}  // namespace engine
