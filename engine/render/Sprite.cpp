/*
 * Builds a sprite that covers a whole texture.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, std::string name) {
    auto s = std::make_shared<Sprite>();
    if (texture) s->rect = Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    // Must run before the texture is moved away, since an empty name takes the texture's.
    s->name = name.empty() && texture ? texture->Name() : std::move(name);
    s->texture = std::move(texture);
    return s;
}

}  // namespace engine
