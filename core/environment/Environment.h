#pragma once

namespace Plinthar::GameServices {

// The run mode the packages see.
enum class Environment { Debug = 0, SandBox = 1, Production = 2 };

const char* ToString(Environment environment);

}  // namespace Plinthar::GameServices
