/*
 * Makes and keeps one platform client per network, answers what a network's configuration
 * declares, and picks the ad client class for a platform and format. The kept clients live in a
 * static map that GetPlatformClient fills and Reset empties; GetTestAppId goes around it. The
 * configuration comes from a switch, so asking for it creates no client.
 */
#include "mediation/api/PlatformExtension.h"

#include <stdexcept>

#include "core/threading/MainThreadContext.h"
#include "mediation/api/clients/SingleBannerClient.h"
#include "mediation/api/clients/SingleFullScreenClient.h"
#include "mediation/api/clients/TimesBannerClient.h"
#include "mediation/api/clients/TimesFullScreenClient.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/bridge/platforms/ApplovinPlatformClient.h"
#include "mediation/bridge/platforms/FaceBookPlatformClient.h"
#include "mediation/bridge/platforms/GooglePlatformClient.h"

namespace Tarnwick::Api {
namespace {

// The function-local static is built on the first call, so it does not depend on the order in
// which other statics are initialised.
std::map<Platform, std::shared_ptr<Extension::IPlatformClient>>& PlatformClients() {
    static std::map<Platform, std::shared_ptr<Extension::IPlatformClient>> clients;
    return clients;
}

}  // namespace

std::shared_ptr<Extension::IPlatformClient> PlatformExtension::GetPlatformClient(Platform platform) {
    // The map has no lock, so lookups and inserts have to stay on one thread.
    Plinthar::GameServices::MainThreadContext::CheckMainThread();
    auto& clients = PlatformClients();
    auto it = clients.find(platform);
    // The client is created before the insert, so if creation throws, nothing is stored and the
    // next call tries again.
    if (it == clients.end()) it = clients.emplace(platform, CreatePlatformClient(platform)).first;
    return it->second;
}

std::shared_ptr<Extension::IPlatformClient> PlatformExtension::CreatePlatformClient(Platform platform) {
    switch (platform) {
        case Platform::Facebook: return std::make_shared<Extension::FaceBookPlatformClient>();
        case Platform::Admob: return std::make_shared<Extension::GooglePlatformClient>();
        case Platform::Adx: return std::make_shared<Extension::AdxPlatformClient>();
        case Platform::Applovin: return std::make_shared<Extension::ApplovinPlatformClient>();
        case Platform::Aps: return std::make_shared<Extension::AmazonPlatformClient>();
        // CoreFramework ends here, as do ids outside the enumeration.
        default: break;
    }
    throw std::invalid_argument("Dot support for platform " + ToString(platform));
}

std::optional<std::string> PlatformExtension::GetTestAppId(Platform platform) {
    // Uses a temporary client and leaves the kept one alone. It throws for the same platforms as
    // CreatePlatformClient.
    return CreatePlatformClient(platform)->GetTestAppId();
}

namespace {

// What each network's settings declare: whether its start must succeed, and
// its match keys.
struct PlatformConfiguration {
    // Field order matters: PlatformConfiguration{true} sets this first field and leaves the match
    // keys at their defaults.
    bool InitSucceedRequired = false;
    std::pair<bool, bool> MatchKeys{false, false};
};

std::optional<PlatformConfiguration> ConfigurationOf(Platform platform) {
    switch (platform) {
        // The mediation platform serves the other networks: nothing may be
        // asked of it before it has said it started.
        case Platform::Applovin: return PlatformConfiguration{true};
        case Platform::Facebook:
        case Platform::Admob:
        case Platform::Adx:
        case Platform::Aps: return PlatformConfiguration{};
        // No configuration differs from a default one: IsInitSucceedRequired throws on it, while
        // GetMatchKeys answers (false, false) for both.
        default: return std::nullopt;
    }
}

}  // namespace

bool PlatformExtension::IsInitSucceedRequired(Platform platform) {
    const auto configuration = ConfigurationOf(platform);
    if (!configuration) {
        throw std::out_of_range("Don't found PlatformConfiguration Annotation for platform " + ToString(platform));
    }
    return configuration->InitSucceedRequired;
}

std::pair<bool, bool> PlatformExtension::GetMatchKeys(Platform platform) {
    const auto configuration = ConfigurationOf(platform);
    return configuration ? configuration->MatchKeys : std::pair<bool, bool>{false, false};
}

std::shared_ptr<Plugins2::Protocol::IAdClient> PlatformExtension::CreateAdClient(Platform platform, AdFormat adFormat) {
    using Core::BaseAdClient;
    // Only the full-screen cases read this; there it equals adFormat.
    const auto fullScreenKind = adFormat == AdFormat::Reward ? AdFormat::Reward : AdFormat::Interstitial;
    const bool single = Core::Mediation::IsSingleAd(platform, adFormat);
    switch (adFormat) {
        case AdFormat::Interstitial:
        case AdFormat::Reward:
            if (single) return BaseAdClient::Make<Core::SingleFullScreenClient>(fullScreenKind, platform);
            return BaseAdClient::Make<Core::TimesFullScreenClient>(fullScreenKind, platform);
        case AdFormat::Banner:
            if (single) return BaseAdClient::Make<Core::SingleBannerClient>(platform);
            return BaseAdClient::Make<Core::TimesBannerClient>(platform);
        // An unsupported format gives null, not an exception, so callers have to check the result.
        default: return nullptr;
    }
}

// A client handed out earlier lives on with its holder, but the next GetPlatformClient makes a new
// one.
void PlatformExtension::Reset() {
    PlatformClients().clear();
    Extension::ApplovinPlatformClient::Reset();
    Extension::PlatformClient::SingleAdClientDict().clear();
}

}  // namespace Tarnwick::Api
