#pragma once
#include <string>

#include "engine/render/Sprite.h"
#include "engine/tasks/Task.h"

// A picture of the travel collection by address, its handle released once
// read; null (after one error line) when the load fails.
engine::Task<engine::SpritePtr> LoadMegaSprite(std::string address);

namespace engine {
class Image;
}

// Loads "TravelItems/<name>.png" into the image at its native size; a failed
// load or a gone image leaves things as they were.
engine::Task<> LoadMegaItemPicture(engine::Image* image, const std::string& name);
