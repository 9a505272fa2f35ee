#include "mediation/engine/models/UniqueIdGenerator.h"

#include <limits>

namespace Tarnwick::Core {

std::int64_t UniqueIdGenerator::Generate() {
    std::int64_t current = _nextId.load(std::memory_order_relaxed);
    // A failed exchange reloads `current`, so the loop retries on the value
    // another thread left.
    while (true) {
        const std::int64_t next = current == std::numeric_limits<std::int64_t>::max() ? 1 : current + 1;
        if (_nextId.compare_exchange_weak(current, next, std::memory_order_relaxed)) return current;
    }
}

}  // namespace Tarnwick::Core
