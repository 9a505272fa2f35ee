#pragma once
#include "core/settings/AppConfig.h"

namespace Plinthar::GameServices {

// A host's application object, told of the app's life by the registry.
class IAppContext {
public:
    virtual ~IAppContext() = default;
    virtual void OnCreate(const AppConfig& config) = 0;
    virtual void OnPaused() = 0;
    virtual void OnFocusChanged(bool focused) = 0;
    virtual void OnResumed() = 0;
    virtual void OnDestroy() = 0;
};

}  // namespace Plinthar::GameServices
