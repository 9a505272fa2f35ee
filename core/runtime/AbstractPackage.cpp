#include "core/runtime/AbstractPackage.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/tasks/Waits.h"

namespace Plinthar::GameServices {

bool AbstractPackage::IsFinal() const {
    auto s = CurrentStatus();
    return s == Status::Initialized || s == Status::InitializeFailed;
}

engine::Task<InitResult> AbstractPackage::InitTask() {
    switch (CurrentStatus()) {
        case Status::Initialized: return engine::Task<InitResult>::FromResult(InitResult::Success);
        case Status::InitializeFailed: return engine::Task<InitResult>::FromResult(InitResult::Failure);
        default: return WaitForFinalStatus();
    }
}

engine::Task<InitResult> AbstractPackage::WaitForFinalStatus() {
    // Packages live until the process ends, so `this` outlives the wait.
    if (!IsFinal()) {
        // Built before it is awaited: g++ 12 destroys temporaries of an
        // awaited expression twice.
        auto finalStatus = engine::WaitUntil([this] { return IsFinal(); });
        co_await finalStatus;
    }
    co_return CurrentStatus() == Status::Initialized ? InitResult::Success : InitResult::Failure;
}

void AbstractPackage::InitAPI() {
    auto current = CurrentStatus();
    if (current == Status::Initializing || current == Status::Initialized) return;
    SetStatus(Status::Initializing);
    try {
        Init();
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
        SetStatus(Status::InitializeFailed);
    }
    PostInitialized();
}

void AbstractPackage::SetStatus(Status status) {
    auto logger = Logger();
    auto log = [&](const char* text, LogLevel level) {
        if (logger) logger->Log(std::string(text), level);
    };
    switch (status) {
        case Status::Idle:
            log("The Idle state is not allowed to be set externally.", LogLevel::Warn);
            return;
        case Status::Initializing:
            status_ = status;
            log("Initializing....", LogLevel::Info);
            break;
        case Status::Initialized:
            status_ = status;
            log("Initialize success.", LogLevel::Info);
            break;
        case Status::InitializeFailed:
            status_ = status;
            log("Initialize failed.", LogLevel::Error);
            break;
        default: throw std::out_of_range("status");
    }
    OnStatusChanged(status);
}

}  // namespace Plinthar::GameServices
