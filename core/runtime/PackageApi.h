#pragma once
#include <optional>
#include <string>

#include "core/runtime/Status.h"
#include "engine/tasks/Task.h"

// The faces of a package, as the registry and the callers see it. The
// interfaces derive virtually, so a package reached through any of them is
// one object.
namespace Plinthar::GameServices {

// Something the registry can start.
class IAPI {
public:
    virtual ~IAPI() = default;
    // The registry's guarded start (the API's Init; a package's own start-up
    // work is its protected Init).
    virtual void InitAPI() = 0;
};

// A registered package.
class IPackageAPI : public virtual IAPI {
public:
    virtual bool AutoInit() const = 0;
    virtual bool Enable() const = 0;
    // The key the package is registered under.
    virtual std::string Id() const = 0;
};

// A package that starts after a host module; with no host it stands alone.
class IPackageExtension : public virtual IPackageAPI {
public:
    // The host module's Id; none for an extension that stands alone.
    virtual std::optional<std::string> PackageId() const = 0;
};

class IStatus {
public:
    virtual ~IStatus() = default;
    virtual Status CurrentStatus() const = 0;
};

class IAwaitInit {
public:
    virtual ~IAwaitInit() = default;
    // Completes once the package has started or failed to.
    virtual engine::Task<InitResult> InitTask() = 0;
};

// A service owned by a package module.
class IService {
public:
    virtual ~IService() = default;
    virtual bool Enable() const = 0;
    virtual void Init() = 0;
};

}  // namespace Plinthar::GameServices
