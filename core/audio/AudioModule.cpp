/*
 * Connects the package's public calls to a bind service and a map of per-group pipelines. Init
 * builds the service, whose callback later sets the module's status; Play forwards to that
 * service, while FindHandles searches the pipelines that Pipeline has created so far.
 */
#include "core/audio/AudioModule.h"

#include "core/audio/AudioState.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Debug.h"

namespace Plinthar::Audio {

AudioModule::AudioModule() { RegisterClipLoader(); }

AudioModule::~AudioModule() = default;

void AudioModule::RegisterClipLoader() {
    engine::AssetCatalog::Instance().RegisterLoader<engine::AudioClip>(
        [](const engine::AssetLocation& location, std::vector<std::uint8_t> bytes) {
            // The catalogue shares one clip per address, so the cast only adds const.
            return std::const_pointer_cast<engine::AudioClip>(engine::AudioClip::FromWav(location.name, bytes));
        });
}

void AudioModule::Init() {
    pipelines_.clear();
    referencesMap_.clear();
    isThrowMissingException_ = PackageSettings().ThrowMissingException;
    service_ = std::make_unique<RuntimeBindService>(*this);
    // The callback may run after the module is gone, so it tests this weak pointer before using
    // `this`. alive_ is the last member declared and so the first destroyed, which means it has
    // already expired while service_ is being torn down.
    std::weak_ptr<bool> alive = alive_;
    service_->Init([this, alive](bool ok, std::exception_ptr error) {
        if (alive.expired()) return;
        if (error) {
            if (auto logger = Logger()) {
                logger->Log("初始化失败:" + engine::Debug::DescribeException(error), GameServices::LogLevel::Error);
            }
            // An error overrides the reported result, so the status becomes InitializeFailed even
            // if ok arrived as true.
            ok = false;
        }
        SetStatus(ok ? GameServices::Status::Initialized : GameServices::Status::InitializeFailed);
    });
}

DefaultAudioHandle AudioModule::Play(const std::string& id) { return Play(id, nullptr); }

DefaultAudioHandle AudioModule::Play(const std::string& id, ReferenceSetter setter) {
    // Init sets service_ before the result of the start is known, so this branch covers calls made
    // before Init; during a pending or failed start, calls still go to the service.
    if (!service_) {
        // Not started: nothing is loaded yet, so the event is missing.
        const std::string message = "未找到事件Id[" + id + "]的相关配置";
        if (isThrowMissingException_) throw std::runtime_error(message);
        if (auto logger = Logger()) logger->Log(message, GameServices::LogLevel::Error);
        return {};
    }
    return service_->Play(id, setter);
}

std::vector<DefaultAudioHandle> AudioModule::FindHandles(const std::string& id) {
    std::vector<DefaultAudioHandle> handles;
    for (const auto& [group, pipeline] : pipelines_) {
        for (const auto& controller : pipeline->Playing()) {
            if (controller->Id() == id) handles.emplace_back(controller, controller->ActionId());
        }
    }
    return handles;
}

PlayerPipeLine& AudioModule::Pipeline(const std::string& group) {
    auto& pipeline = pipelines_[group];
    if (!pipeline) {
        const auto* settings = PackageSettings().FindGroup(group);
        // A group absent from the settings still gets a pipeline, with the struct's defaults: lazy
        // loading, 5 playbacks and Ignore.
        AudioGroup fallback;
        fallback.Id = group;
        pipeline = PlayerPipeLine::Make(settings ? *settings : fallback);
    }
    return *pipeline;
}

}  // namespace Plinthar::Audio
