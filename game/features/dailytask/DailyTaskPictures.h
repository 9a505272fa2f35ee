#pragma once
#include <string>

#include "engine/render/Sprite.h"

// A picture of the daily-task window by its address; none, with one error
// line, when the catalogue lacks it.
engine::SpritePtr LoadDailyTaskPicture(const std::string& address);
