#include "mediation/api/PlatformExtension.h"

#include <stdexcept>

#include "core/threading/MainThreadContext.h"
#include "mediation/bridge/platforms/ApplovinPlatformClient.h"
#include "mediation/bridge/platforms/FaceBookPlatformClient.h"
#include "mediation/bridge/platforms/GooglePlatformClient.h"

namespace Tarnwick::Api {
namespace {

std::map<Platform, std::shared_ptr<Extension::IPlatformClient>>& PlatformClients() {
    static std::map<Platform, std::shared_ptr<Extension::IPlatformClient>> clients;
    return clients;
}

}  // namespace

std::shared_ptr<Extension::IPlatformClient> PlatformExtension::GetPlatformClient(Platform platform) {
    Plinthar::GameServices::MainThreadContext::CheckMainThread();
    auto& clients = PlatformClients();
    auto it = clients.find(platform);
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
        default: break;
    }
    throw std::invalid_argument("Dot support for platform " + ToString(platform));
}

std::optional<std::string> PlatformExtension::GetTestAppId(Platform platform) {
    return CreatePlatformClient(platform)->GetTestAppId();
}

void PlatformExtension::Reset() {
    PlatformClients().clear();
    Extension::ApplovinPlatformClient::Reset();
    Extension::PlatformClient::SingleAdClientDict().clear();
}

}  // namespace Tarnwick::Api
