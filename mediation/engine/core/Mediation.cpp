/*
 * Runs the single mediation object: it starts the ad networks, keeps their clients and passes load
 * requests on. InitializeAsync sets off two chains side by side, one for settings and
 * configuration, the other for consent and then the plug-in and the networks. They meet through
 * _coreDone, _consentAllowsAds, _mediationSettings and _coreFailed, and loads are refused until
 * _state is Initialized. A reset can destroy the object while a chain waits, so the chains keep a
 * weak reference to _alive and look at it before they touch members again.
 */
#include "mediation/engine/core/Mediation.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "core/environment/AppRuntime.h"
#include "core/threading/MainThreadContext.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Format.h"
#include "engine/core/Player.h"
#include "engine/tasks/Waits.h"
#include "mediation/api/PlatformExtension.h"
#include "mediation/api/debugger/AdMonitorHelper.h"
#include "mediation/api/debugger/MediationDebugger.h"
#include "mediation/api/internal/MediationApiImpl.h"
#include "mediation/bridge/analytics/AnalysisModule.h"
#include "mediation/bridge/analytics/InitializeStatistical.h"
#include "mediation/bridge/analytics/MediationAnalyticApi.h"
#include "mediation/bridge/android/NativeClientFactory.h"
#include "mediation/bridge/consent/UmpController.h"
#include "mediation/bridge/platforms/IPlatformClient.h"
#include "mediation/bridge/plugin/AppInfo.h"
#include "mediation/bridge/plugin/PluginManagerHelper.h"
#include "mediation/bridge/protocol/InitializedCallback.h"
#include "mediation/engine/config/MediationConfigManager.h"
#include "mediation/engine/config/MediationParameter.h"
#include "mediation/engine/core/MediationBehavior.h"
#include "mediation/engine/tracking/FullscreenAdKilledHelper.h"
#include "mediation/engine/exceptions/ExceptionHandler.h"
#include "mediation/engine/log/DeepLinkProcessor.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/logic/ILogicProducer.h"
#include "mediation/engine/logic/Logics.h"
#include "mediation/engine/prefs/AdPrefs.h"
#include "mediation/engine/remoteconfig/URemoteConfig.h"
#include "mediation/engine/results/SessionResult.h"
#include "mediation/engine/utils/Extensions.h"
#include "mediation/engine/utils/GameTime.h"
#include "mediation/engine/utils/LanguageUtil.h"

namespace Tarnwick::Core {
namespace {

struct Paths {
    std::string persistent;
    std::string cache;
    std::string monitor;
};

Paths MakePaths() {
    std::filesystem::path folder(engine::AppInfo::PersistentDataPath());
    return {folder.string(), (folder / "_cache_m").string(), (folder / "_monitor_config_m.json").string()};
}

// An optional rather than a plain static, so that Reset can drop the paths and the next run works
// them out from the data folder again.
std::optional<Paths>& KeptPaths() {
    static std::optional<Paths> paths;
    return paths;
}

// The references handed out by the path getters point into this store and end with Reset. Instance
// calls this before it builds the object, so the paths are in place before the constructor runs.
const Paths& FixedPaths() {
    auto& paths = KeptPaths();
    if (!paths) paths = MakePaths();
    return *paths;
}

std::unique_ptr<Mediation>& Owned() {
    static std::unique_ptr<Mediation> instance;
    return instance;
}

// Read from any thread by the log switch.
std::atomic<Mediation*> gCurrent{nullptr};

}  // namespace

const std::string& Mediation::PersistentDataPath() { return FixedPaths().persistent; }
const std::string& Mediation::CacheFilePath() { return FixedPaths().cache; }
const std::string& Mediation::PhoneMonitorConfigFilePath() { return FixedPaths().monitor; }

Plugins2::Protocol::INativeClientFactory& Mediation::NativeClientFactory() {
#if defined(__ANDROID__) || defined(__linux__)
    // The app's own Linux build speaks to the Android plug-in's stand-in.
    static Plugins2::Android::NativeClientFactory factory;
    // One factory serves the whole process; Reset does not rebuild it.
    return factory;
#else
    throw std::runtime_error(engine::Format("Do not support {0}", engine::AppInfo::OperatingSystem()));
#endif
}

Plugins2::Protocol::CommandBridge& Mediation::CommandBridge() {
    // Built on the first call and kept across resets. If building throws, the static stays unset
    // and the next call tries again.
    static const std::shared_ptr<Plugins2::Protocol::CommandBridge> bridge = NativeClientFactory().BuildCommandBridge();
    return *bridge;
}

// The name carries the target in lower case and no extension; CoreModule loads the default
// configuration under it, and the error texts add ".json" themselves.
std::string Mediation::ControllerFileName() {
    return std::string("mediation_default_controller_") +
           Plugins2::Protocol::ToLowerInvariantString(NativeClientFactory().Target());
}

bool Mediation::IsTestPackageIdentifier() {
    return engine::AppInfo::Identifier() == "com.GamehostTestRunner.GamehostTestRunner";
}

// Wider than IsTestPackageIdentifier, since a debug package counts too. It gives the starting
// values of the test and debug modes, while the narrower check keeps LoadMonitorConfig from
// running.
bool Mediation::IsTestPackage() {
    return Plinthar::GameServices::AppRuntime::IsDebugPackage() ||
           engine::AppInfo::Identifier() == "com.GamehostTestRunner.GamehostTestRunner";
}

Mediation::Mediation()
    : _logicCreators(DefaultLogicProducers()),
      _mediationApiImpl(std::make_shared<Api::MediationApiImpl>()),
      _initializeStatistical(std::make_unique<Extension::Analytics::InitializeStatistical>()) {
    _testMode = IsTestPackage();
    _debugMode.store(_testMode);
    // Read once, before CoreModule clears the stored flag. The consent chain uses this copy, so it
    // still sees a first open whichever chain gets ahead.
    _firstOpen = AdPrefs::IsFirstOpen();
    // The player is always playing here, so the launch link is always read.
    DeepLinkProcessor::OnLaunch(_testMode);
}

Mediation::~Mediation() {
    // The quit handler holds a bare pointer to this object, so it must be gone before the object
    // is. The handle is 0 until InitializeAsync has run.
    if (_quitHandle != 0) engine::Player::Instance().OnQuit.Remove(_quitHandle);
    EndRun();
}

void Mediation::EndRun() {
    *_alive = false;
    // Ending a wait can resume its coroutine at once, so the list is moved out before the calls
    // and a change to _onReset cannot upset the loop. The flag above is already false by then,
    // which a resumed chain finds through Gone. A second call, as in a quit followed by a reset,
    // has no waits left to end.
    auto waits = std::move(_onReset);
    _onReset.clear();
    for (auto& end : waits) end();
}

Mediation& Mediation::Instance() {
    auto& owned = Owned();
    if (!owned) {
        (void)FixedPaths();
        // The constructor must not reach Instance: the owner is still empty while it runs, so such
        // a call would start building another object. gCurrent is set only afterwards, and until
        // then Current gives null.
        owned.reset(new Mediation());
        gCurrent.store(owned.get());
    }
    return *owned;
}

Mediation* Mediation::Current() { return gCurrent.load(); }

bool Mediation::IsShowLog() {
    // Goes through Current and not Instance, so that writing a log line never builds the object.
    auto* mediation = Current();
    return (mediation && mediation->DebugMode()) || Debugger::MediationDebugger::ForceShowLog();
}

void Mediation::SendTpxStrategy() {
    // Three outcomes: no value sends nothing, true sends group B and false sends group A.
    auto enabled = URemoteConfig::IsTpxEnable();
    if (!enabled) return;
    Extension::Analytics::AnalysisModule::SendEvent("lib_tpx_group", {{"group", *enabled ? "B" : "A"}});
}

void Mediation::Reset() {
    // A load of the old run may still hear from the plug-in; it must not go
    // on to units whose platform clients leave with the instance.
    if (auto& owned = Owned(); owned && owned->_mediationApiImpl) owned->_mediationApiImpl->StopOpenLoads();
    MediationConfigManager::Reset();
    MediationBehavior::ClearQueue();
    // The shared pointer is cleared before the object goes, so a log call made during the
    // destruction finds null. The destructor then ends the open waits through EndRun.
    gCurrent.store(nullptr);
    Owned().reset();
    KeptPaths().reset();
}


namespace {

using Tarnwick::Api::AdFormat;
using Tarnwick::Api::Platform;

std::string DefaultConfigMessage(const char* problem) {
    return "Mediation " + Mediation::ControllerFileName() + ".json " + problem;
}

// The networks that must answer, counted down from any thread; once the
// wait is over, late answers change nothing.
struct RequiredPlatforms {
    std::mutex lock;
    std::size_t remaining = 0;
    bool closed = false;
    std::vector<std::pair<Platform, std::shared_ptr<Extension::IPlatformClient>>> started;
    engine::TaskCompletionSource<> allAnswered;

    void Answer(Platform platform, std::shared_ptr<Extension::IPlatformClient> client, bool success) {
        bool done = false;
        {
            std::lock_guard guard(lock);
            if (closed || remaining == 0) return;
            // A failed answer also lowers the count but adds no client: of three networks with one
            // failure, the count reaches 0 with two clients in started.
            if (success) started.emplace_back(platform, std::move(client));
            done = --remaining == 0;
        }
        // Completed outside the lock, because this can resume InitializePlatforms, which takes the
        // same lock; a std::mutex held here would block it for good.
        if (done) allAnswered.TrySetResult();
    }
};

}  // namespace

namespace {

// After each wait of a module: a mediation reset meanwhile (a new run in
// tests) ends the module there.
bool Gone(const std::weak_ptr<bool>& alive) {
    // Two ways to be gone: a reset destroys the object, so the weak reference gives null, while a
    // quit leaves the object in place with the flag at false.
    const auto live = alive.lock();
    return !live || !*live;
}

// For coroutines that end by an exception: CoreModule has no settings to return when its run is
// over, so it ends as cancelled.
void ThrowIfGone(const std::weak_ptr<bool>& alive) {
    if (Gone(alive)) throw engine::OperationCanceledException();
}

}  // namespace

void Mediation::InitializeAsync(std::function<void()> onCompleted) {
    Plinthar::GameServices::MainThreadContext::CheckMainThread();
    // Only the first call of a run counts. A later call returns here, and its onCompleted is
    // neither kept nor called.
    if (_initializeCalled) return;
    _initializeCalled = true;
    L::I("InitializeAsync -> 开始");
    _initializeStatistical->OnInitializeStart();
    _initializedCallback = std::move(onCompleted);
    _quitHandle = engine::Player::Instance().OnQuit.Add([this] {
        // A load in flight at a quit waits for plug-in answers that will not
        // come; it ends now, so the game's last frames settle it.
        if (_mediationApiImpl) _mediationApiImpl->StopOpenLoads();
        EndRun();
    });
    (void)MediationBehavior::Instance();
    auto core = CoreModule();
    // The weak reference travels beside the bare this pointer, and Gone is asked before
    // OnCoreEnded touches a member. Without it, a core that ends after a reset would write into a
    // destroyed object.
    core.OnCompleted([this, alive = std::weak_ptr<bool>(_alive), core] {
        // A run that was reset meanwhile ended its core as cancelled.
        if (core.IsCanceled()) (void)core.Exception();
        if (!Gone(alive)) OnCoreEnded(core);
    });
    // Consent is asked for without waiting for the core, so either chain may finish first;
    // AdsPluginsModule and MaybeStartRefresh handle both orders.
    InitializeUmpModule(true);
    FullscreenAdKilledHelper::OnApplicationLaunch();
}

void Mediation::OnCoreEnded(const engine::Task<Extension::MediationSettings>& core) {
    if (core.IsFaulted() || core.IsCanceled()) {
        // No settings and no configuration: nothing can be loaded, and the
        // game must not wait for a start that cannot come.
        Extensions::LogOnMainThread(core.Exception());
        // This also ends the frame-by-frame wait in AdsPluginsModule, which would otherwise go on
        // looking for settings that never arrive.
        _coreFailed = true;
        _state = MediationState::InitializeFailed;
        L::I("InitializeAsync -> 结束(Core模块失败)");
        FinishInitialize();
        return;
    }
    // Once the settings are stored, AdsPluginsModule may leave its wait. _coreDone is one half of
    // the condition in MaybeStartRefresh; consent is the other.
    _mediationSettings = core.Result();
    _coreDone = true;
    MaybeStartRefresh();
}

engine::Task<Extension::MediationSettings> Mediation::CoreModule() {
    // Taken before the first wait and kept in the coroutine's own frame, so the check after a wait
    // does not read this object, which may be gone.
    const std::weak_ptr<bool> alive = _alive;
    L::I("InitializeAsync 初始化Core模块 -> 开始");
    _initializeStatistical->OnInitializeCoreStart();
    if (_testMode && DebugMode()) {
        ExceptionHandler::AddExceptionEvent(ExceptionHandler::LogCallback);
        ExceptionHandler::Install();
    }
    if (_firstOpen) {
        // One reading serves both the stored time and the event, so the two agree. Only the stored
        // flag is cleared; _firstOpen keeps its value for the rest of the run.
        const auto now = GameTime::GetTimestamps();
        AdPrefs::SetNotFirstOpen();
        AdPrefs::SetFirstOpenTime(now);
        Extension::Analytics::AnalysisModule::SendEvent(
            "lib_ad_fot", {{"first_install_time", Plugins2::Core::AppInfo::GetAppFirstInstallTime()},
                           {"first_open_time", now}});
    }
    // Not waited for, so a slow remote configuration does not hold up the core.
    URemoteConfig::Init().Forget();
    Extension::Analytics::MediationAnalyticApi::Proxy();

    auto settings = co_await Extension::MediationSettings::RetrieveAsync();
    ThrowIfGone(alive);
    _appId = settings.TargetAppId();
    L::I("Mediation AppId : " + _appId);

    const auto cached = co_await MediationConfigManager::GetCachedConfig();
    ThrowIfGone(alive);
    // The cache only fills a blank; a country that is already known wins.
    if (Extensions::IsNullOrEmptyOrWhiteSpace(_countryCode) && cached) _countryCode = cached->ip_country;
    std::optional<std::vector<MediationController>> controllers;
    AdsGlobalConfig globalConfig;
    int doNotSellRegion = -1;
    if (cached) {
        controllers = cached->controller;
        globalConfig = cached->config_global;
        doNotSellRegion = cached->do_not_sell_region;
    }
    // A cache without placements is treated like no cache, and the default file supplies
    // placements and global settings. The country and the do-not-sell value taken from such a
    // cache above stay in use.
    if (!controllers || controllers->empty()) {
        L::I("未发现Mediation缓存配置,读取缺省配置");
        const auto text = co_await Extension::MediationSettings::LoadTextAsync(ControllerFileName());
        ThrowIfGone(alive);
        // No text and blank text are told apart, so the message can say whether the default file
        // is absent or empty.
        if (!text) throw std::runtime_error(DefaultConfigMessage("不存在, 请在Mediation设置面板 导入最新缺省广告配置"));
        if (Extensions::IsNullOrEmptyOrWhiteSpace(text)) {
            throw std::runtime_error(DefaultConfigMessage("内容为空, 请在Mediation设置面板 重新 导入最新缺省广告配置"));
        }
        L::I("开始解析缺省Mediation配置");
        std::optional<Response> response;
        try {
            response = Response::Parse(*text);
        } catch (const std::exception&) {
            // Reported below as damaged data.
        }
        if (!response || !response->data) {
            throw std::runtime_error(DefaultConfigMessage("数据异常, 请在Mediation设置面板 重新 导入最新缺省广告配置"));
        }
        // The default file must belong to the app named in the settings; otherwise the start would
        // go on with another app's units.
        if (response->data->app_id != _appId) {
            throw std::runtime_error("vesmer_mediation_config.json中AppId为" + _appId + "," + ControllerFileName() +
                                     ".json中AppId为" + response->data->app_id +
                                     " 两者不一致，请在Mediation设置面板 重新 导入最新缺省广告配置");
        }
        controllers = response->data->controller;
        globalConfig = response->data->config_global;
        // Applies to the default file whatever it says; a cached configuration keeps its own
        // switch.
        globalConfig.SetAdxSwitch(AdxSwitch::NONE);
    }
    // Set before the monitor configuration, which may replace it. The placement ids handed to the
    // plug-in further down are read back from the session, so they follow whichever set is in
    // force.
    _mediationApiImpl->SetSessionData(controllers, globalConfig);
    co_await LoadMonitorConfig();
    ThrowIfGone(alive);

    const bool refused = Extension::PrivacyModule::IsPrivacyRefused();
    Plugins2::Core::PluginManagerHelper::SetPrivacyRefused(refused);
    // Only 1 counts as a do-not-sell region; 0 and the default -1 both pass false.
    Plugins2::Core::PluginManagerHelper::SetDoNotSellRegion(doNotSellRegion == 1);
    _initializeStatistical->OnSetDoNotSellInfo(doNotSellRegion, refused);
    Plugins2::Core::PluginManagerHelper::SetApplovinPlacementIds(_mediationApiImpl->SessionControllers());
    Plugins2::Core::PluginManagerHelper::SetTradPlusConfig(globalConfig.TradPlusConfig());
    Plugins2::Core::PluginManagerHelper::SetMaxAdxMockInfo(globalConfig.MaxAdxMockInfos());
    Plugins2::Core::PluginManagerHelper::SetTpxStrategy();
    _initializeStatistical->OnInitializeCoreEnd();
    L::I("InitializeAsync 初始化Core模块 -> 结束");
    co_return settings;
}

engine::Task<> Mediation::LoadMonitorConfig() {
    // The app's Linux build runs the Android road.
    const auto platform = engine::AppInfo::Platform();
    const bool android = platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::Linux;
    if (IsTestPackageIdentifier() || !android) co_return;
    if (!Debugger::AdMonitorHelper::IsMonitorAdOn()) co_return;
    const std::weak_ptr<bool> alive = _alive;
    const auto text = co_await Debugger::MediationDebugger::GetPhoneMonitorConfigAsync();
    ThrowIfGone(alive);
    // With the monitor mode on, a missing or unreadable file is an error and not a reason to fall
    // back: the exception passes through CoreModule, and OnCoreEnded reports the start as failed.
    if (Extensions::IsNullOrEmpty(text)) {
        throw std::runtime_error("Mediation Monitor config file is not exist or it's content is null or empty, Please check it!");
    }
    std::optional<Response> response;
    try {
        response = Response::Parse(*text);
    } catch (const std::exception&) {
        // Reported below.
    }
    if (!response || !response->data) throw std::runtime_error("Mediation Monitor config file parse failed!");
    // Replaces the placements and global settings that CoreModule has just put into the session.
    _mediationApiImpl->SetSessionData(response->data->controller, response->data->config_global);
    L::D("MonitorConfig 加载完成");
}

void Mediation::InitializeUmpModule(bool fromInitialize) {
    Plinthar::GameServices::MainThreadContext::CheckMainThread();
    // Consent can be gathered again later with fromInitialize false, but not before
    // InitializeAsync has been called.
    if (!_initializeCalled) return;
    const std::string prefix = fromInitialize ? "InitializeAsync " : "";
    L::I(prefix + "初始化UMP模块 -> 开始");
    _initializeStatistical->OnInitializeUmpStart();
    Extension::UmpController::GatherConsent(
        _firstOpen, [this, alive = std::weak_ptr<bool>(_alive), prefix,
                     fromInitialize](std::optional<platform::sdk::FormError> error) {
            // Must stay first: the consent answer can come after a reset, and everything below
            // uses members.
            if (Gone(alive)) return;
            const bool canRequestAds = Extension::UmpController::CanRequestAds();
            const auto status = Extension::UmpController::ConsentStatus();
            if (IsShowLog()) {
                L::I(engine::Format("{0}初始化UMP模块 -> 结束(结果 => canRequestAd={1}, consentStatus={2}, errorCode={3}, errorMsg={4})",
                                    prefix, canRequestAds, static_cast<int>(status),
                                    error ? std::to_string(error->ErrorCode) : std::string(),
                                    error ? error->Message : std::string()));
                std::string meaning;
                switch (status) {
                    case platform::sdk::ConsentStatus::Unknown:
                        meaning = "未识别出用户国家，不弹UMP弹窗，UMP拒绝加载广告，请检查网络设置";
                        break;
                    case platform::sdk::ConsentStatus::Obtained: meaning = "识别为欧盟用户，弹UMP弹窗，UMP同意加载广告"; break;
                    case platform::sdk::ConsentStatus::NotRequired:
                        meaning = "识别为非欧盟用户，不弹UMP弹窗，UMP同意加载广告";
                        break;
                    default: break;
                }
                L::I("UMP结果解读 -> " + meaning);
            }
            if (!canRequestAds) {
                // Refusal leaves _state as it is, so AdsPluginsModule can still run when a later
                // call brings consent. The core may still be at work when the game is told that
                // the start-up is over.
                if (fromInitialize) _initializeStatistical->OnInitializeUmpEnd(false);
                // No ads without consent; the game still hears that the
                // start-up is over, and a later consent may start the plug-ins.
                FinishInitialize();
                return;
            }
            // The plug-in is given the consent status before AdsPluginsModule initializes it.
            Plugins2::Core::PluginManagerHelper::SetUmpConsentStatus(status);
            _consentAllowsAds = true;
            // Noted before the networks start, so their answers come after it.
            if (fromInitialize) _initializeStatistical->OnInitializeUmpEnd(true);
            MaybeStartRefresh();
            Extensions::CheckException(AdsPluginsModule());
        });
}

engine::Task<> Mediation::AdsPluginsModule() {
    // A repeated consent answer must not start the plug-in twice. InitializeFailed is let through,
    // so a later answer can try again if no network started the first time.
    if (_state == MediationState::Initializing || _state == MediationState::Initialized) co_return;
    // Without settings there is nothing to start; the failure was reported.
    if (_coreFailed) co_return;
    const std::weak_ptr<bool> alive = _alive;
    // Set before the first wait, so that a second call made meanwhile is stopped by the check
    // above.
    _state = MediationState::Initializing;
    L::I("InitializeAsync 初始化AdsPlugins模块[PluginManager] -> 开始");
    L::I("调用平台插件初始化");
    auto pluginCallback = std::make_shared<Plugins2::Protocol::InitializedCallback>();
    engine::TaskCompletionSource<> pluginStarted;
    // The value passed in is ignored: an answer of either kind lets the start go on, and success
    // is judged later, network by network.
    pluginCallback->AddInitializeEvent([pluginStarted](bool) mutable { pluginStarted.TrySetResult(); });
    // The wait below ends with the plug-in's answer or, through this entry, with the run. It is
    // added before the plug-in is called, so the wait can be ended from the start.
    _onReset.push_back([pluginStarted]() mutable { pluginStarted.TrySetCanceled(); });
    Plugins2::Core::PluginManagerHelper::Initialize(_testMode, DebugMode() || Debugger::MediationDebugger::ForceShowLog(),
                                                    pluginCallback);
    co_await pluginStarted.GetTask();
    if (Gone(alive)) co_return;
    L::I("平台插件初始化完成");
    L::I("InitializeAsync 初始化AdsPlugins模块[PluginManager] -> 结束");

    // Consent may arrive before the settings do, so this looks again each frame. On a core failure
    // it simply leaves, since OnCoreEnded has already set the state and told the game.
    while (!_mediationSettings) {
        if (_coreFailed) co_return;
        co_await engine::NextFrame();
        if (Gone(alive)) co_return;
    }
    L::I("InitializeAsync 初始化AdsPlugins模块[AdsSdk] -> 开始");
    _initializeStatistical->OnInitializeThirdAdsSdkStart();
    co_await InitializePlatforms();
}

engine::Task<> Mediation::InitializePlatforms() {
    const std::weak_ptr<bool> alive = _alive;
    std::vector<std::pair<Platform, std::shared_ptr<Extension::IPlatformClient>>> started;
    std::vector<Extension::PlatformInfo> required;
    for (const auto& info : _mediationSettings->SupportedRuntimePlatforms()) {
        const auto platform = info.Platform();
        if (Tarnwick::Api::PlatformExtension::IsInitSucceedRequired(platform)) {
            // Set aside first, because the wait needs the full number of these networks before one
            // of them is started.
            required.push_back(info);
            continue;
        }
        try {
            auto client = Tarnwick::Api::PlatformExtension::GetPlatformClient(platform);
            // No callback is passed: such a network counts as started once Initialize returns
            // without throwing, and nothing waits for its answer.
            client->Initialize(info, nullptr);
            started.emplace_back(platform, client);
        } catch (const std::exception& e) {
            // A network that did not start is not counted as started.
            L::E(engine::Format("{0}初始化失败:{1}", Tarnwick::Api::ToString(platform), e.what()));
        }
    }
    if (!required.empty()) {
        auto waiting = std::make_shared<RequiredPlatforms>();
        // The full count goes in before the first start. Counting up one by one would let a quick
        // first answer reach 0 and end the wait while other networks had not been started.
        waiting->remaining = required.size();
        for (const auto& info : required) {
            const auto platform = info.Platform();
            std::shared_ptr<Extension::IPlatformClient> client;
            try {
                client = Tarnwick::Api::PlatformExtension::GetPlatformClient(platform);
                auto callback = std::make_shared<Plugins2::Protocol::InitializedCallback>();
                callback->AddInitializeEvent([waiting, platform, client](bool success) {
                    if (success && platform == Platform::Applovin) {
                        // The answer may come on another thread, so the event is moved to the main
                        // thread.
                        MediationBehavior::RunOnMainThread([] { Mediation::SendTpxStrategy(); });
                    }
                    waiting->Answer(platform, client, success);
                });
                // The statistics hand back their own callback, and the client must be given that
                // one, so that the answer is counted on its way.
                _initializeStatistical->ExecuteInitializePlatform(
                    info, callback,
                    [client](const Extension::PlatformInfo& platformInfo,
                             std::shared_ptr<Plugins2::Protocol::IInitializedCallback> counted) {
                        client->Initialize(platformInfo, std::move(counted));
                    });
            } catch (const std::exception& e) {
                L::E(engine::Format("{0}初始化失败:{1}", Tarnwick::Api::ToString(platform), e.what()));
                // A network that threw is answered for here; otherwise the count could not reach 0
                // and the start would sit out the whole time limit.
                waiting->Answer(platform, nullptr, false);
            }
        }
        // A network that never answers must not hold the start-up for ever.
        std::vector<engine::Task<>> race{waiting->allAnswered.GetTask(),
                                         engine::Delay(RequiredPlatformsTimeoutMs, engine::DelayType::Realtime)};
        // Lets EndRun end the race at once instead of leaving it to the time limit.
        _onReset.push_back([waiting] { waiting->allAnswered.TrySetCanceled(); });
        auto first = engine::WhenAny(std::move(race));
        co_await first;
        if (Gone(alive)) co_return;
        {
            std::lock_guard guard(waiting->lock);
            // Closed under the lock that Answer takes, so the list copied below can no longer
            // change. With three required networks and two good answers at the time limit,
            // remaining is 1, the shortfall is logged and the start goes on with those two.
            waiting->closed = true;
            if (waiting->remaining > 0) {
                L::E(engine::Format("{0}个平台在{1}毫秒内未回复初始化结果，按失败处理", waiting->remaining,
                                    RequiredPlatformsTimeoutMs));
            }
            for (auto& entry : waiting->started) started.push_back(entry);
        }
    }
    _initializeStatistical->OnInitializeThirdAdsSdkEnd();
    L::I(engine::Format("所有平台初始化完成.初始化成功的平台数为：{0}", started.size()));
    // One started network is enough. The clients kept here are the ones GetPlatformClient can
    // find; a network that failed or answered too late is missing for the rest of the run.
    if (!started.empty()) {
        _state = MediationState::Initialized;
        L::I("InitializeAsync 初始化AdsPlugins模块[AdsSdk] -> 结束(状态为初始化成功)");
        for (auto& [platform, client] : started) _supportedPlatforms[platform] = client;
    } else {
        _state = MediationState::InitializeFailed;
        L::I("InitializeAsync 初始化AdsPlugins模块[AdsSdk] -> 结束(状态为初始化失败，无成功平台)");
    }
    _initializeStatistical->OnInitializeEnd();
    FinishInitialize();
}

void Mediation::FinishInitialize() {
    L::I("InitializeAsync -> 结束");
    // Several paths end here, such as a consent refusal followed by a later successful start.
    // Moving the callback out first means that the game hears of it once, even if the callback
    // itself leads back here.
    auto callback = std::move(_initializedCallback);
    _initializedCallback = nullptr;
    if (callback) callback();
}

void Mediation::MaybeStartRefresh() {
    // Called from both chains; whichever finishes second gets through, and the flag keeps it to
    // one start per run. The core has to be done because the request address contains _appId,
    // which CoreModule sets.
    if (_refreshStarted || !_coreDone || !_consentAllowsAds) return;
    _refreshStarted = true;
    _mediationApiImpl->TryRefreshMediationConfig();
}

bool Mediation::RefusedBeforeStart(const Api::RequestParameterPtr& request,
                                   const Api::SessionCallback& onSessionCallback) const {
    // After a quit no plug-in answers any more: a load then would wait for
    // ever, so it is refused as before the start.
    if (_state == MediationState::Initialized && *_alive) return false;
    // The callback runs inside the load call, before that call returns. True tells the caller that
    // the request has been answered and must not be passed on.
    if (onSessionCallback) onSessionCallback(SessionResult::WithFailed(MediationError::NotInitMediation, request));
    return true;
}

void Mediation::LoadBanner(const std::string& scene, const std::string& placementId, std::shared_ptr<const AdSize> adSize,
                           Tarnwick::Api::AdPosition adPosition, Api::SingleLoadedHandler onRawSingleLoadedEvent,
                           Api::SingleLoadedHandler onSingleLoadedEvent, Api::SessionCallback onSessionCallback) {
    // Built before the check, because a refusal hands the request back in its result.
    auto request = std::make_shared<Api::BannerRequestParameter>(scene, placementId, std::move(adSize), adPosition);
    if (RefusedBeforeStart(request, onSessionCallback)) return;
    Api().LoadBanner(request, std::move(onRawSingleLoadedEvent), std::move(onSingleLoadedEvent),
                     std::move(onSessionCallback));
}

namespace {

Api::RequestParameterPtr FullScreenRequest(AdFormat format, const std::string& scene, const std::string& placementId,
                                           const std::map<std::string, std::any>& extraParams) {
    auto request = std::make_shared<Api::RequestParameter>(format, scene, placementId);
    // Interstitial and reward requests differ only in their format, so they share this; a banner
    // needs a size and a position and builds its own.
    request->MergeExtraParams(extraParams);
    return request;
}

}  // namespace

void Mediation::LoadInterstitial(const std::string& scene, const std::string& placementId,
                                 Api::SingleLoadedHandler onSingleLoadedEvent, Api::SessionCallback onSessionCallback,
                                 const std::map<std::string, std::any>& extraParams) {
    auto request = FullScreenRequest(AdFormat::Interstitial, scene, placementId, extraParams);
    // The check borrows the session callback and must come before the moves below, which would
    // leave it nothing to call.
    if (RefusedBeforeStart(request, onSessionCallback)) return;
    Api().LoadInterstitial(request, std::move(onSingleLoadedEvent), std::move(onSessionCallback));
}

void Mediation::LoadReward(const std::string& scene, const std::string& placementId,
                           Api::SingleLoadedHandler onSingleLoadedEvent, Api::SessionCallback onSessionCallback,
                           const std::map<std::string, std::any>& extraParams) {
    auto request = FullScreenRequest(AdFormat::Reward, scene, placementId, extraParams);
    if (RefusedBeforeStart(request, onSessionCallback)) return;
    Api().LoadReward(request, std::move(onSingleLoadedEvent), std::move(onSessionCallback));
}

std::shared_ptr<IControllerLogic> Mediation::ProvideLogic(const Api::RequestParameterPtr& reqParam) {
    for (const auto& producer : _logicCreators) {
        // The first producer that returns a logic wins, so the order of the list decides when two
        // could serve the same request.
        if (auto logic = producer->ProductLogic(reqParam)) return logic;
    }
    // A mode nobody produces (1031, or one this version does not know).
    return std::make_shared<BnbLogic>(reqParam);
}

std::shared_ptr<Extension::IPlatformClient> Mediation::GetPlatformClient(Platform platform) const {
    const auto it = _supportedPlatforms.find(platform);
    // Null for a network that did not start, and for every network before the start-up has
    // succeeded.
    return it == _supportedPlatforms.end() ? nullptr : it->second;
}

bool Mediation::IsSupport(Platform platform, AdFormat adFormat) const {
    const auto client = GetPlatformClient(platform);
    // A network without a started client supports nothing; otherwise the client decides.
    return client && client->IsSupport(platform, adFormat);
}

std::string Mediation::GetRuntimeAdsConfigUrl() const {
    const auto host = DomainDistribution::DistributeDomain();
    // Empty text tells the caller that no usable host is set. The path below brings its own
    // leading slash, which fits because DistributeDomain drops trailing ones.
    if (!host) return {};
    return *host + "/Api/getConfigList?" + MediationParameter(_appId, LanguageUtil::GetLanguageCode()).ToGetParameters();
}

Api::IMediationApi& Mediation::Api() {
    // A delegate, when set, takes over the loads. Session data, the refresh and the stopping of
    // open loads go to _mediationApiImpl directly and do not pass through it.
    if (_apiDelegate) return *_apiDelegate;
    return *_mediationApiImpl;
}

std::shared_ptr<Api::IMediationApi> Mediation::ApiPtr() const {
    // The same choice as Api, but the caller shares ownership, so the chosen object outlives a
    // reset for as long as the pointer is held.
    if (_apiDelegate) return _apiDelegate;
    return _mediationApiImpl;
}

bool Mediation::IsPadDevice() {
    // A recognizer that has been set replaces the built-in one completely; their answers are not
    // combined.
    if (_recognizer) return _recognizer->IsPadDevice();
    return _defaultRecognizer.IsPadDevice();
}

bool Mediation::IsSingleAd(Platform platform, AdFormat adFormat) {
    return platform == Platform::Applovin && (adFormat == AdFormat::Banner || adFormat == AdFormat::Reward);
}

bool Mediation::IsRevenueAd(Platform platform, AdFormat) {
    // The format is accepted but plays no part in the answer.
    return platform == Platform::Facebook || platform == Platform::Adx || platform == Platform::Applovin;
}

bool Mediation::IsMediationPlatform(Platform platform) { return platform == Platform::Applovin; }

bool Mediation::IsFullScreenAdFormat(AdFormat adFormat) {
    return adFormat == AdFormat::Interstitial || adFormat == AdFormat::Reward;
}

bool Mediation::IsMonitorAdOn() { return Debugger::AdMonitorHelper::IsMonitorAdOn(); }
bool Mediation::UsePrefabAd() { return Debugger::AdMonitorHelper::UsePrefabAd(); }
Plugins2::Protocol::Target Mediation::Target() { return NativeClientFactory().Target(); }
bool Mediation::AdaptiveBanner() { return Plugins2::Core::PluginManagerHelper::AdaptiveBanner(); }
// The setting lives in the plug-in helper and no copy is kept here, so reading and writing both go
// through it.
void Mediation::SetAdaptiveBanner(bool adaptive) { Plugins2::Core::PluginManagerHelper::SetAdaptiveBanner(adaptive); }

}  // namespace Tarnwick::Core
