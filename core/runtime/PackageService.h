#pragma once
#include <mutex>
#include <stdexcept>
#include <string>

#include "core/logging/LogUtils.h"
#include "core/runtime/PackageApi.h"
#include "core/runtime/TypeName.h"

namespace Plinthar::GameServices {

// A service that belongs to a module and logs through the module's logger.
// Its status may change from SDK callbacks on other threads, so it is
// guarded by the service's own lock.
template <typename TModule>
class PackageService : public IService {
public:
    explicit PackageService(TModule* module) : mainModule_(module) {}

    // Starts the service when it is enabled and neither starting nor started.
    void Init() final {
        if (!Enable()) return;
        auto s = CurrentStatus();
        if (s == Status::Initializing || s == Status::Initialized) return;
        SetStatus(Status::Initializing);
        OnInitializing(mainModule_);
    }

    Status CurrentStatus() const {
        std::lock_guard lock(mutex_);
        return status_;
    }
    bool InitSucceed() const { return CurrentStatus() == Status::Initialized; }
    TModule* MainModule() const { return mainModule_; }

    virtual std::string ServiceTag() const { return TypeNameOf(*this); }

protected:
    virtual void OnInitializing(TModule* module) = 0;

    // The same values and lines as a package's, without the change hook; the
    // current value again does nothing.
    virtual void SetStatus(Status status) {
        std::lock_guard lock(mutex_);
        if (status == status_) return;
        switch (status) {
            case Status::Idle: Log("The Idle state is not allowed to be set externally.", LogLevel::Warn); return;
            case Status::Initializing: status_ = status; Log("Initializing....", LogLevel::Info); return;
            case Status::Initialized: status_ = status; Log("Initialize success.", LogLevel::Info); return;
            case Status::InitializeFailed: status_ = status; Log("Initialize failed.", LogLevel::Error); return;
        }
        throw std::out_of_range("status");
    }

    // "|" + tag + ":" + msg, through the module's logger.
    virtual void Log(const std::string& msg, LogLevel level = LogLevel::Info) {
        if (!mainModule_) return;
        auto logger = mainModule_->Logger();
        if (!logger) return;
        // Appended bit by bit: g++ 12 at -O3 misreads "|" + tag as overlapping copies.
        std::string line = "|";
        line += LogUtils::ServiceTagWrapper(ServiceTag());
        line += ':';
        line += msg;
        logger->Log(line, level);
    }

private:
    TModule* mainModule_;
    mutable std::mutex mutex_;
    Status status_ = Status::Idle;
};

}  // namespace Plinthar::GameServices
