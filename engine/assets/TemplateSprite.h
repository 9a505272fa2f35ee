#pragma once
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

// A picture of the catalogue as a sprite, loaded at once for a view
// template; null, after one error line naming the address, when the
// catalogue has no such picture or it cannot be decoded.
SpritePtr LoadTemplateSprite(const std::string& address);

}  // namespace engine
