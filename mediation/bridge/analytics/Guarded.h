#pragma once
#include <exception>
#include <functional>

#include "engine/core/Debug.h"

namespace Tarnwick::Extension::Analytics {

// The analytics watch loads and shows; whatever goes wrong in them stays
// here, logged, and the ad's own flow goes on.
inline void Guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
    }
}

}  // namespace Tarnwick::Extension::Analytics
