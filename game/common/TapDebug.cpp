#include "game/common/TapDebug.h"

#include "engine/core/Debug.h"

void TapDebug::LogError(std::string_view message) { engine::Debug::LogError(message); }
