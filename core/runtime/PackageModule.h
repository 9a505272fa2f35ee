#pragma once
#include "core/runtime/AbstractPackage.h"
#include "engine/tasks/Task.h"

namespace Plinthar::GameServices {

// A package that may host extensions: they start once it has started.
class PackageModule : public AbstractPackage {
public:
    bool InitSucceed() const { return CurrentStatus() == Status::Initialized; }

protected:
    // Starts the extensions registered for this module once it has
    // succeeded, or logs one Error line per extension when it failed.
    void PostInitialized() override;

private:
    engine::Task<> StartExtensions();
};

}  // namespace Plinthar::GameServices
