/*
 * Translates the network name reported by a mediation platform into a numeric network id through a
 * fixed table. TransformNetworkId picks the lookup by platform, and the lookup normalises the name
 * before it scans the rows. A result of -1 covers an unsupported platform, a blank name and an
 * unknown name alike, so a caller can't tell them apart.
 */
#include "mediation/engine/utils/NetworkMapping.h"

#include <string_view>
#include <utility>

#include "engine/core/Utf8.h"
#include "mediation/engine/utils/Extensions.h"

namespace Tarnwick::Core {

// The network id parameter is unnamed because the result depends on the platform and the name
// alone.
int NetworkMapping::TransformNetworkId(Tarnwick::Api::Platform mediationPlatform, const std::string&,
                                       const std::string& networkName) {
    if (mediationPlatform == Tarnwick::Api::Platform::Applovin) return ToAdsNetworkIdForApplovin(networkName);
    return -1;
}

int NetworkMapping::ToAdsNetworkIdForApplovin(const std::string& networkName) {
    if (Extensions::IsNullOrWhiteSpace(networkName)) return -1;
    // A view, so cutting the suffix below only narrows it and leaves the caller's string
    // untouched.
    std::string_view name = networkName;
    constexpr std::string_view kNative = " Native";
    // "InMobi Native" is looked up as "InMobi" and gives 50041. "INMOBI_NATIVE_BIDDING" lacks this
    // exact ending and so needs its own row.
    if (engine::Utf8::EndsWith(name, kNative)) name.remove_suffix(kNative.size());
    // Several names may share an id, as "Criteo" and "Criteo Bidding" do with 50029, so an id
    // can't be turned back into one name.
    static constexpr std::pair<std::string_view, int> kNetworks[] = {
        {"Facebook", 50001},
        {"Facebook Native", 50001},
        {"Google AdMob", 50002},
        {"Google AdMob Native", 50002},
        {"Verve", 50011},
        {"Verve HyBid SDK Waterfall Mediation", 50011},
        {"Smaato", 50012},
        {"Chartboost", 50019},
        {"PubMatic", 50023},
        {"AppLovin", 50027},
        {"APPLOVIN_EXCHANGE", 50027},
        {"DT Exchange", 50028},
        {"Criteo", 50029},
        {"Criteo Bidding", 50029},
        {"Amazon Ad Marketplace", 50030},
        {"AMAZON_MARKETPLACE_NETWORK", 50030},
        {"Yandex", 50031},
        {"Ogury", 50032},
        {"Gamehost Ads", 50036},
        {"ironSource", 50037},
        {"Liftoff Monetize", 50038},
        {"Liftoff Monetize Native", 50038},
        {"Tapjoy", 50040},
        {"InMobi", 50041},
        {"INMOBI_NATIVE_BIDDING", 50041},
        {"Pangle", 50043},
        {"Google Ad Manager", 50044},
        {"LINE", 50045},
        {"BidMachine", 50046},
        {"HyprMX", 50047},
        {"Mintegral", 50048},
        {"MobileFuse", 50049},
        {"MobileFuse Native", 50049},
        {"Moloco", 50050},
        {"BIGO Ads", 50051},
        {"MaticooCustomAdapter", 50052},
        {"LoopMeCustomAdapter", 50053},
        {"TappxCustomAdapter", 50054},
    };
    for (const auto& [known, id] : kNetworks) {
        if (name == known) return id;
    }
    return -1;
}

}  // namespace Tarnwick::Core
