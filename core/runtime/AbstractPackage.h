#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "core/logging/ILogger.h"
#include "core/runtime/PackageApi.h"

namespace Plinthar::GameServices {

// The base of every package: the status machine and the awaitable start.
class AbstractPackage : public virtual IPackageAPI, public IStatus, public IAwaitInit {
public:
    Status CurrentStatus() const final { return status_.load(); }
    // Complete at once with a final status; otherwise completes (polled each
    // frame on the main thread) when the status becomes final.
    engine::Task<InitResult> InitTask() override;

    bool AutoInit() const override { return true; }
    bool Enable() const override { return true; }

    // Starts the package unless it is starting or started; a failed package
    // may be started again. An exception out of Init goes to the engine
    // console and fails the package. PostInitialized runs in both cases.
    void InitAPI() final;

    // The package's logger; may be null (then it writes nothing).
    virtual std::shared_ptr<ILogger> Logger() = 0;

protected:
    // After each start attempt.
    virtual void PostInitialized() {}
    // The package's own start-up work. It reports the outcome itself, with
    // SetStatus(Initialized) or SetStatus(InitializeFailed), now or later.
    virtual void Init() = 0;
    virtual void OnStatusChanged(Status) {}

    // Idle cannot be set again (a Warn line and nothing else); an unknown
    // value throws std::out_of_range naming "status". Setting the current
    // value again logs and notifies again.
    void SetStatus(Status status);

private:
    engine::Task<InitResult> WaitForFinalStatus();
    bool IsFinal() const;
    std::atomic<Status> status_{Status::Idle};
};

}  // namespace Plinthar::GameServices
