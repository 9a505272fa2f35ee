#pragma once
#include <string>

#include "engine/assets/AssetLocation.h"

// A text asset (level file, configuration text) loaded now and unscrambled;
// throws the load's error.
std::string LoadScrambledText(const std::string& address);
std::string LoadScrambledText(const engine::AssetLocation& location);
