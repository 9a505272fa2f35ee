/*
 * Stores draw commands and numbers their changes, so that consumers can skip equal work. Revisions
 * and stamps come from separate process-wide atomic counters that start at 1, which leaves 0 for
 * an untouched list and an unnamed command.
 */
#include "engine/render/DrawList.h"

#include <atomic>

namespace engine {

void DrawList::Touch() {
    static std::atomic<std::uint64_t> revisions{0};
    revision_ = ++revisions;
}

std::uint64_t DrawCommand::NewStamp() {
    static std::atomic<std::uint64_t> stamps{0};
    return ++stamps;
}

void DrawList::Assign(const std::vector<const DrawCommand*>& commands) {
    bool changed = commands.size() != commands_.size();
    // Shrinking first means `i` below is at most commands_.size(). The pointers must not lead into
    // this list, whose elements move.
    if (commands_.size() > commands.size()) commands_.resize(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& c = *commands[i];
        if (i == commands_.size()) {
            commands_.push_back(c);
            continue;
        }
        DrawCommand& kept = commands_[i];
        // Unstamped commands are copied every time and count as a change.
        if (c.stamp != 0 && kept.stamp == c.stamp) continue;
        kept = c;
        changed = true;
    }
    if (changed) Touch();
}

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
