#pragma once
#include <optional>
#include <string>

#include "mediation/api/Platform.h"
#include "mediation/api/ads/IPluginAd.h"
#include "mediation/bridge/protocol/NativeObject.h"

namespace Tarnwick::Core {

// A fill of a network that reports its revenue and, for the mediation
// platform, the network beneath it.
class RevenuePluginAd : public IRevenuePluginAd {
public:
    // The JSON keys too.
    std::string id;
    double revenue = 0;
    std::string network_id;
    std::string network_name;
    std::string network_placement;
    std::string load_latency;  // the per-network load latencies, as JSON text

    RevenuePluginAd();
    // The plug-in's JSON text, or a revenue plugin ad to copy; anything else
    // throws. Unreadable text throws UnreadablePluginAdError.
    explicit RevenuePluginAd(const Plugins2::Protocol::NativeObject& mediationAd);
    // A fill made in the game itself, with an id of its own.
    explicit RevenuePluginAd(double value);

    // Fields by name; a missing or null key leaves the field empty (0 for
    // the revenue). Text fields take numbers as their text.
    static RevenuePluginAd FromJson(const std::string& mediationAdInfo);

    std::optional<std::string> Id() const override {
        return id.empty() ? std::nullopt : std::optional<std::string>(id);
    }
    // In test mode a random whole number from 1 to 99 instead, so test fills
    // differ in value; the real one is logged beside it.
    double GetRevenue() const override;
    std::string GetNetworkId(Tarnwick::Api::Platform mediationPlatform) const;
    const std::string& GetNetworkName() const { return network_name; }
    const std::string& GetNetworkPlacement() const { return network_placement; }
    // None when the plug-in sent none.
    std::optional<std::string> GetLoadLatency() const {
        return load_latency.empty() ? std::nullopt : std::optional<std::string>(load_latency);
    }
    double RandomValue() const { return _randomValue; }

    std::string ToString() const;

private:
    void CopyFields(const RevenuePluginAd& other);

    double _randomValue;
};

}  // namespace Tarnwick::Core
