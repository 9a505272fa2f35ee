#pragma once
#include <optional>
#include <string>

#include "mediation/api/ads/IPluginAd.h"

namespace Tarnwick::Core {

// A fill of a network that reports its revenue and, for the mediation
// platform, the network beneath it.
class RevenuePluginAd : public IRevenuePluginAd {
public:
    std::string id;
    double revenue = 0;
    std::string network_id;
    std::string network_name;
    std::string network_placement;
    std::string load_latency;  // the per-network load latencies, as JSON text

    RevenuePluginAd() = default;

    std::optional<std::string> Id() const override {
        return id.empty() ? std::nullopt : std::optional<std::string>(id);
    }
    double GetRevenue() const override { return revenue; }
    const std::string& GetNetworkName() const { return network_name; }
    const std::string& GetNetworkPlacement() const { return network_placement; }
    // None when the plug-in sent none.
    std::optional<std::string> GetLoadLatency() const {
        return load_latency.empty() ? std::nullopt : std::optional<std::string>(load_latency);
    }
};

}  // namespace Tarnwick::Core
