#pragma once
#include <memory>
#include <optional>
#include <string>

namespace Tarnwick::Core {

// What the native plug-in reported with a bid or a fill.
class IPluginAd {
public:
    virtual ~IPluginAd() = default;
    // None for networks that give their fills no id.
    virtual std::optional<std::string> Id() const = 0;
};

// A fill whose network reports its revenue.
class IRevenuePluginAd : public IPluginAd {
public:
    virtual double GetRevenue() const = 0;
};

using PluginAdPtr = std::shared_ptr<const IPluginAd>;

}  // namespace Tarnwick::Core
