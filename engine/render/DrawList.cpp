#include "engine/render/DrawList.h"

namespace engine {

DrawCommand& DrawList::AddQuad(const Vector2 corners[4], Vector2 uv0, Vector2 uv1, Color color, TexturePtr texture) {
    DrawCommand cmd;
    cmd.texture = std::move(texture);
    cmd.vertices = {
        {corners[0], {uv0.x, uv0.y}, color},
        {corners[1], {uv1.x, uv0.y}, color},
        {corners[2], {uv1.x, uv1.y}, color},
        {corners[3], {uv0.x, uv1.y}, color},
    };
    cmd.indices = {0, 1, 2, 0, 2, 3};
    return Add(std::move(cmd));
}

}  // namespace engine
