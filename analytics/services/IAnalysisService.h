#pragma once
#include <memory>

#include "core/analysis/IAnalysis.h"
#include "core/runtime/PackageApi.h"

namespace Corvelle::Analysis {

// One analytics back-end as the analysis module drives it.
class IAnalysisService {
public:
    virtual ~IAnalysisService() = default;
    virtual Analysis::Platform Platform() const = 0;
    virtual void OnSendEvent(const void* sender, std::shared_ptr<const EventInfo> eventInfo) = 0;
    virtual void OnSetUserProperty(const void* sender, std::shared_ptr<const PropertyInfo> propertyInfo) = 0;
    virtual Plinthar::GameServices::Status CurrentStatus() const = 0;
    // The package-service start: when enabled and idle or failed.
    virtual void Start() = 0;
};

}  // namespace Corvelle::Analysis
