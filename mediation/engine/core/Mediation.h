#pragma once
#include <any>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/events/MediationAdEvents.h"
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "mediation/api/AdPosition.h"
#include "mediation/api/Platform.h"
#include "mediation/api/internal/DefaultDeviceRecognizer.h"
#include "mediation/api/internal/IMediationApi.h"
#include "mediation/bridge/platforms/MediationSettings.h"
#include "mediation/bridge/protocol/Target.h"
#include "mediation/engine/models/AdSize.h"

namespace Tarnwick::Plugins2::Protocol {
class INativeClientFactory;
class CommandBridge;
}  // namespace Tarnwick::Plugins2::Protocol

namespace Tarnwick::Extension {
class IPlatformClient;
}
namespace Tarnwick::Core::Api {
class MediationApiImpl;
}
namespace Tarnwick::Extension::Analytics {
class InitializeStatistical;
}

namespace Tarnwick::Core {

class IControllerLogic;
class ILogicProducer;

enum class MediationState { Uninitialize = 0, Initializing = 1, Initialized = 2, InitializeFailed = 3 };

// The mediation's core facade: one instance, made on first use, that the
// public face and the engine ask for the mediation's state and settings.
// Main thread, except the switches read while logging.
class Mediation {
public:
    static constexpr const char* VersionName = "7.9.2";
    static constexpr int VersionCode = 2235;
    // The resource name of the mediation settings.
    static constexpr const char* ConfigFileName = "vesmer_mediation_config";

    // Fixed at first use (and again at the first use after Reset).
    static const std::string& PersistentDataPath();
    // The last good server configuration.
    static const std::string& CacheFilePath();
    static const std::string& PhoneMonitorConfigFilePath();

    // The native client factory, made on first use and kept for the
    // process: the Android one, also in the app's own Linux build, whose
    // plug-in is a stand-in answering the same calls.
    static Plugins2::Protocol::INativeClientFactory& NativeClientFactory();
    // The command channel to the plug-in, built by the factory.
    static Plugins2::Protocol::CommandBridge& CommandBridge();
    // The default configuration's resource: "mediation_default_controller_"
    // and the factory's target in lower case.
    static std::string ControllerFileName();

    static Mediation& Instance();
    // The instance when it has been made, else null; never makes it.
    static Mediation* Current();

    // A debug package (see AppRuntime) or the test runner's package.
    static bool IsTestPackage();
    static bool IsTestPackageIdentifier();

    bool TestMode() const { return _testMode; }
    bool DebugMode() const { return _debugMode.load(); }
    void SetDebugMode(bool debug) { _debugMode.store(debug); }
    const std::string& AppId() const { return _appId; }
    void SetAppId(std::string appId) { _appId = std::move(appId); }
    const std::string& CountryCode() const { return _countryCode; }
    void SetCountryCode(std::string countryCode) { _countryCode = std::move(countryCode); }
    // Whether this is the first start with the mediation, as read when the
    // instance was made.
    bool FirstOpen() const { return _firstOpen; }

    // The mediation log is shown (debug mode, or forced).
    static bool IsShowLog();
    // There is no editor and no publishing tool in this build.
    static bool IsEditorAndDevMode() { return false; }
    static bool IsDevMode() { return false; }
    static bool IsPublishingMode() { return false; }

    // "lib_tpx_group" with "B" (tpx on) or "A" (off) once AppLovin has
    // started; nothing while this run has no stored tpx value.
    static void SendTpxStrategy();

    // Starts the core, consent and ads-plugins modules, once; `onCompleted`
    // comes once the start-up has ended, also when it failed or consent
    // allows no ads. Main thread.
    void InitializeAsync(std::function<void()> onCompleted);
    // Gathers consent; when it allows ads, starts the ads plug-ins. Only
    // after InitializeAsync.
    void InitializeUmpModule(bool fromInitialize);
    // The phone monitor configuration replaces the session data (monitor
    // mode on Android only).
    engine::Task<> LoadMonitorConfig();

    MediationState State() const { return _state; }
    bool IsInitialSucceed() const { return _state == MediationState::Initialized; }
    bool IsInitialComplete() const {
        return _state == MediationState::Initialized || _state == MediationState::InitializeFailed;
    }
    // The settings, once the core module has read them.
    const std::optional<Extension::MediationSettings>& Settings() const { return _mediationSettings; }

    // Until the start-up has succeeded, a load answers at once with code
    // 10000.
    void LoadBanner(const std::string& scene, const std::string& placementId, std::shared_ptr<const AdSize> adSize,
                    Tarnwick::Api::AdPosition adPosition, Api::SingleLoadedHandler onRawSingleLoadedEvent,
                    Api::SingleLoadedHandler onSingleLoadedEvent, Api::SessionCallback onSessionCallback);
    void LoadInterstitial(const std::string& scene, const std::string& placementId,
                          Api::SingleLoadedHandler onSingleLoadedEvent, Api::SessionCallback onSessionCallback,
                          const std::map<std::string, std::any>& extraParams = {});
    void LoadReward(const std::string& scene, const std::string& placementId, Api::SingleLoadedHandler onSingleLoadedEvent,
                    Api::SessionCallback onSessionCallback, const std::map<std::string, std::any>& extraParams = {});

    // The first logic a producer gives for the request; a BnbLogic when
    // none answers.
    std::shared_ptr<IControllerLogic> ProvideLogic(const Api::RequestParameterPtr& reqParam);
    std::vector<std::shared_ptr<ILogicProducer>>& LogicCreators() { return _logicCreators; }

    std::shared_ptr<Extension::IPlatformClient> GetPlatformClient(Tarnwick::Api::Platform platform) const;
    // The start-up records each network it started; tests record their own.
    void SetPlatformClient(Tarnwick::Api::Platform platform, std::shared_ptr<Extension::IPlatformClient> client) {
        _supportedPlatforms[platform] = std::move(client);
    }
    bool IsSupport(Tarnwick::Api::Platform platform, Tarnwick::Api::AdFormat adFormat) const;
    // The download address; empty while no configuration host is set.
    std::string GetRuntimeAdsConfigUrl() const;

    Api::IMediationApi& Api();
    // The same, shared (decorators keep the one they wrap).
    std::shared_ptr<Api::IMediationApi> ApiPtr() const;
    Api::MediationApiImpl& MediationApiImpl() { return *_mediationApiImpl; }
    void SetApiDelegate(std::shared_ptr<Api::IMediationApi> api) { _apiDelegate = std::move(api); }

    // The set recognizer's answer, else the default one's.
    bool IsPadDevice();
    void SetDeviceRecognizer(std::shared_ptr<Api::IDeviceRecognizer> recognizer) { _recognizer = std::move(recognizer); }

    static bool IsSingleAd(Tarnwick::Api::Platform platform, Tarnwick::Api::AdFormat adFormat);
    static bool IsRevenueAd(Tarnwick::Api::Platform platform, Tarnwick::Api::AdFormat adFormat);
    static bool IsMediationPlatform(Tarnwick::Api::Platform platform);
    static bool IsFullScreenAdFormat(Tarnwick::Api::AdFormat adFormat);
    static bool IsMonitorAdOn();
    static bool UsePrefabAd();
    static Plugins2::Protocol::Target Target();
    static bool AdaptiveBanner();
    static void SetAdaptiveBanner(bool adaptive);

    // How long the start-up waits for the networks that must answer.
    static constexpr int RequiredPlatformsTimeoutMs = 30000;

    // Drops the instance and the paths (tests: a new run).
    static void Reset();
    ~Mediation();

private:
    Mediation();

    engine::Task<Extension::MediationSettings> CoreModule();
    engine::Task<> AdsPluginsModule();
    engine::Task<> InitializePlatforms();
    void OnCoreEnded(const engine::Task<Extension::MediationSettings>& core);
    // The download starts once the core has its app id and consent allows
    // ads, so no identifier leaves before consent.
    void MaybeStartRefresh();
    void FinishInitialize();
    // Ends the run's waits and stops its modules at their next step: at a
    // reset, and when the game quits, so no start-up step queues work that
    // nothing is left to finish.
    void EndRun();
    // Before a successful start-up a load is answered at once with 10000.
    bool RefusedBeforeStart(const Api::RequestParameterPtr& request, const Api::SessionCallback& onSessionCallback) const;

    MediationState _state = MediationState::Uninitialize;
    std::function<void()> _initializedCallback;
    bool _initializeCalled = false;
    bool _coreFailed = false;
    bool _coreDone = false;
    bool _consentAllowsAds = false;
    bool _refreshStarted = false;
    std::optional<Extension::MediationSettings> _mediationSettings;
    std::map<Tarnwick::Api::Platform, std::shared_ptr<Extension::IPlatformClient>> _supportedPlatforms;
    std::vector<std::shared_ptr<ILogicProducer>> _logicCreators;
    std::shared_ptr<Api::MediationApiImpl> _mediationApiImpl;
    std::shared_ptr<Api::IMediationApi> _apiDelegate;
    // The start-up's timing, sent as "lib_mediation_initialize" at its end.
    std::unique_ptr<Extension::Analytics::InitializeStatistical> _initializeStatistical;
    std::shared_ptr<Api::IDeviceRecognizer> _recognizer;
    Api::DefaultDeviceRecognizer _defaultRecognizer;
    // Lets a module that resumes after a reset see that its run is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    // Ends the waits of a run that is dropped, so none waits for ever.
    std::vector<std::function<void()>> _onReset;
    engine::EventHandle _quitHandle = 0;

    bool _testMode = false;
    std::atomic<bool> _debugMode{false};
    bool _firstOpen = true;
    std::string _appId;
    std::string _countryCode;
};

}  // namespace Tarnwick::Core
