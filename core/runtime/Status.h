#pragma once

namespace Plinthar::GameServices {

// A package's start-up state.
enum class Status { Idle = 0, Initializing = 1, Initialized = 2, InitializeFailed = 3 };

// What awaiting a package's start gives.
enum class InitResult { Success = 0, Failure = 1 };

const char* ToString(Status status);

}  // namespace Plinthar::GameServices
