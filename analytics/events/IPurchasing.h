#pragma once
#include <functional>
#include <string>

#include "core/runtime/PackageApi.h"
#include "engine/core/Event.h"

namespace Corvelle::Analysis {

// A purchase service that reports each purchase's revenue (amount, ISO
// currency code). The game registers none; the value reporter listens when
// one is there.
class IPurchasing : public virtual Plinthar::GameServices::IAPI {
public:
    using RevenueHandler = std::function<void(double amount, const std::string& currencyCode)>;
    virtual engine::EventHandle AddRevenuePaidEvent(RevenueHandler handler) = 0;
    virtual void RemoveRevenuePaidEvent(engine::EventHandle handle) = 0;
};

}  // namespace Corvelle::Analysis
