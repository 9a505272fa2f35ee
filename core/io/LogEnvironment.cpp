#include "core/io/LogEnvironment.h"

namespace Plinthar::IO {

const char* ToString(LogEnvironment environment) {
    switch (static_cast<int>(environment)) {
        case 1: return "Debug";
        case 2: return "Release";
        case 3: return "Debug, Release";
        default: return "0";
    }
}

}  // namespace Plinthar::IO
