/*
 * Holds the behaviour the network clients inherit: starting the SDK through the native plug-in and
 * making ad clients for requests. CreateAdClient checks the thread and the request first, then
 * either asks for a client directly or goes through a process-wide map that lets requests with the
 * same format key share one.
 */
#include "mediation/bridge/platforms/PlatformClient.h"

#include <stdexcept>

#include "core/threading/MainThreadContext.h"
#include "engine/core/Format.h"
#include "mediation/api/PlatformExtension.h"
#include "mediation/bridge/platforms/PlatformInfo.h"
#include "mediation/bridge/protocol/INativeClientFactory.h"
#include "mediation/bridge/protocol/InitializedCallback.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/log/L.h"

namespace Tarnwick::Extension {
namespace {

// Both sides must match exactly, so a size that differs by one in width or height is not shared.
bool IsSharedBannerSize(const Core::AdSize& size) {
    for (const auto* shared : {&Core::AdSize::Banner, &Core::AdSize::LeaderBoard, &Core::AdSize::MediumRectangle}) {
        if (shared->Width() == size.Width() && shared->Height() == size.Height()) return true;
    }
    return false;
}

}  // namespace

void PlatformClient::Initialize(const PlatformInfo& platformInfo,
                                std::shared_ptr<Plugins2::Protocol::IInitializedCallback> callback) {
    const std::string name = Tarnwick::Api::ToString(platformInfo.Platform());
    Core::L::I(engine::Format("{0}平台初始化 => 开始", name));
    auto initialized = std::make_shared<Plugins2::Protocol::InitializedCallback>();
    // The lambda holds its own copies of the name and the callback pointer, so both are still
    // there if the native side answers after this method has returned.
    initialized->AddInitializeEvent([name, callback](bool success) {
        Core::L::I(engine::Format("{0}平台初始化 => 结束, success={1}", name, success));
        if (callback) callback->OnInitialized(success);
    });
    Core::Mediation::NativeClientFactory().BuildPlatformInitializer()->Initialize(platformInfo, initialized);
}

std::shared_ptr<Plugins2::Protocol::IAdClient> PlatformClient::CreateAdClient(
    const std::shared_ptr<Core::Api::RequestParameter>& reqParam, const std::shared_ptr<Core::Api::AdParameter>&) {
    // The shared map used below has no lock; keeping callers on the main thread is what protects
    // it.
    Plinthar::GameServices::MainThreadContext::CheckMainThread();
    if (!reqParam) throw std::invalid_argument("CreateAdClient needs a request");
    // A request of another type gives null here and skips the size check.
    if (auto banner = std::dynamic_pointer_cast<Core::Api::BannerRequestParameter>(reqParam)) {
        if (!banner->AdSize || !IsSharedBannerSize(*banner->AdSize)) {
            const std::string size = banner->AdSize ? engine::Format("{0}x{1}", banner->AdSize->Width(), banner->AdSize->Height())
                                                    : std::string("no size");
            throw std::logic_error("Do not support " + size);
        }
    }
    const auto adFormat = reqParam->AdFormat;
    if (!Core::Mediation::IsSingleAd(_platform, adFormat)) return Tarnwick::Api::PlatformExtension::CreateAdClient(_platform, adFormat);
    // One client per format key for the life of the process.
    auto& clients = SingleAdClientDict();
    const auto key = reqParam->AdFormatToKey();
    auto it = clients.find(key);
    if (it == clients.end() || !it->second) {
        auto client = Tarnwick::Api::PlatformExtension::CreateAdClient(_platform, adFormat);
        // A failed creation is not stored, so the next request with this key tries again; an entry
        // that holds null is likewise treated as absent and replaced.
        if (!client) return nullptr;
        it = clients.insert_or_assign(key, std::move(client)).first;
    }
    return it->second;
}

std::map<std::string, std::shared_ptr<Plugins2::Protocol::IAdClient>>& PlatformClient::SingleAdClientDict() {
    static std::map<std::string, std::shared_ptr<Plugins2::Protocol::IAdClient>> clients;
    return clients;
}

}  // namespace Tarnwick::Extension
