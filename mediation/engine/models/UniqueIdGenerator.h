#pragma once
#include <atomic>
#include <cstdint>

namespace Tarnwick::Core {

// Ids for the ad clients of one process: 1, 2, 3, ... from any thread,
// without a lock; after the largest id it starts again at 1.
class UniqueIdGenerator {
public:
    std::int64_t Generate();

private:
    std::atomic<std::int64_t> _nextId{1};
};

}  // namespace Tarnwick::Core
