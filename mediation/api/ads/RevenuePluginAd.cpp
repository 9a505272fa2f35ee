/*
 * Turns the plug-in's report of a fill into a record of its id, revenue and network, and answers
 * questions about it. JSON text goes through FromJson into a temporary record, and CopyFields
 * takes the fields from there or from a given ad. The constructors start from the default one,
 * which draws the test value that GetRevenue may return in place of the real revenue.
 */
#include "mediation/api/ads/RevenuePluginAd.h"

#include <atomic>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "mediation/api/ads/PluginAd.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/utils/NetworkMapping.h"

namespace Tarnwick::Core {

namespace {

// Fills are made on the plug-in's threads as well as the main one, so each
// thread draws from its own source.
double DrawRandomValue() {
    thread_local engine::Random random;
    return static_cast<double>(random.Next(1, 100));
}

// A missing or null key gives an empty string, and a number gives its JSON text, so 12 becomes
// "12". A boolean, array or object throws.
std::string TextField(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return it->dump();
    throw UnreadablePluginAdError(std::string("plugin ad field ") + key + " is not text");
}

}  // namespace

RevenuePluginAd::RevenuePluginAd() : _randomValue(DrawRandomValue()) {}

RevenuePluginAd::RevenuePluginAd(const Plugins2::Protocol::NativeObject& mediationAd) : RevenuePluginAd() {
    if (const auto* text = std::get_if<std::string>(&mediationAd)) {
        // The temporary's own random value is not copied, so this record keeps the one drawn by
        // its delegated constructor.
        CopyFields(FromJson(*text));
        return;
    }
    const auto* ad = std::get_if<PluginAdPtr>(&mediationAd);
    // The null test must come before the dereference in typeid. The type must match exactly, which
    // also makes the static_cast below valid; a derived class is refused.
    if (ad == nullptr || !*ad || typeid(**ad) != typeid(RevenuePluginAd)) throw std::bad_cast();
    CopyFields(static_cast<const RevenuePluginAd&>(**ad));
}

RevenuePluginAd::RevenuePluginAd(double value) : RevenuePluginAd() {
    // Unique for the process, which the duplicate check of shared units
    // relies on; an address could come back after the fill is freed.
    static std::atomic<long long> next{0};
    // The atomic increment returns the new value, so the first id is "1" and two threads cannot
    // get the same one.
    id = std::to_string(++next);
    revenue = value;
}

RevenuePluginAd RevenuePluginAd::FromJson(const std::string& mediationAdInfo) {
    // With exceptions turned off, parse returns a discarded value for bad text, so the caller sees
    // UnreadablePluginAdError rather than the library's own error.
    const auto json = nlohmann::json::parse(mediationAdInfo, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw UnreadablePluginAdError("plugin ad is not a JSON object");
    RevenuePluginAd ad;
    ad.id = TextField(json, "id");
    if (const auto it = json.find("revenue"); it != json.end() && !it->is_null()) {
        if (!it->is_number()) throw UnreadablePluginAdError("plugin ad revenue is not a number");
        ad.revenue = it->get<double>();
    }
    ad.network_id = TextField(json, "network_id");
    ad.network_name = TextField(json, "network_name");
    ad.network_placement = TextField(json, "network_placement");
    ad.load_latency = TextField(json, "load_latency");
    return ad;
}

void RevenuePluginAd::CopyFields(const RevenuePluginAd& other) {
    id = other.id;
    revenue = other.revenue;
    network_id = other.network_id;
    network_name = other.network_name;
    network_placement = other.network_placement;
    load_latency = other.load_latency;
}

// The random value is drawn once at construction, so repeated calls on one record agree. Prefab
// ads keep their real revenue even in test mode.
double RevenuePluginAd::GetRevenue() const {
    if (!Mediation::Instance().TestMode()) return revenue;
    if (Mediation::UsePrefabAd()) {
        L::I(engine::Format("Call method GetRevenue().Real value is {0}", revenue));
        return revenue;
    }
    L::I(engine::Format("Call method GetRevenue().Real value is {0},random value is {1}", revenue, _randomValue));
    return _randomValue;
}

std::string RevenuePluginAd::GetNetworkId(Tarnwick::Api::Platform mediationPlatform) const {
    return std::to_string(NetworkMapping::TransformNetworkId(mediationPlatform, network_id, network_name));
}

// Prints the stored revenue, not the test value, and leaves out load_latency.
std::string RevenuePluginAd::ToString() const {
    return engine::Format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}, {8}: {9}", "id", id, "revenue", revenue,
                          "network_id", network_id, "network_name", network_name, "network_placement",
                          network_placement);
}

}  // namespace Tarnwick::Core
