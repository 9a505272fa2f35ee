/*
 * Answers a game's ad plug-in calls on a system that has no such plug-in, by registering a bridge
 * class whose methods act out a scenario. A call notes the time, goes into the log and changes the
 * state kept per client handle and unit id. Its outcome is put on thread_ with a delay, and that
 * work later calls the game back through Deliver. Shared state is guarded by mutex_, which is
 * released before the game is called, since a handler may call straight back in. Work that waited
 * compares the unit's generation, so what belonged to a destroyed ad is dropped. A client has to
 * be created before its units can load or show, and ad screens are opened and closed on the main
 * thread.
 */
#include "platform/android/adplugin/AdPluginStandIn.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/AppInfo.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/core/TimeSpan.h"
#include "engine/scene/Screen.h"
#include "platform/android/AdPluginClasses.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/DeviceIdentity.h"
#include "platform/sdk/InstallationsService.h"

namespace platform::android {
namespace {

using nlohmann::json;

// Format values as the game passes them to Platform_CreateClient, which takes 0 to 2. A 1 is shown
// like a rewarded ad, on a screen of its own, but grants no reward.
constexpr int kBanner = 0;
constexpr int kReward = 2;
// Platform id of the bidding network. Its loads send the bidding callbacks besides the load ones,
// it can have a creative held back, and its impressions send no OnAdPaid.
constexpr int kFacebook = 50001;
// How long the engine's pause waits for the game to hear of it: the game
// notes an ad shown when the app went away, and the process may end next.
constexpr double kPauseHandOverSeconds = 2.0;

// Milliseconds since the Unix epoch in UTC; the integer division drops the part below a
// millisecond. This is calendar time for the game to read, while delays and log entries run on
// thread_'s own clock.
std::int64_t WallMilliseconds() {
    return (engine::DateTime::UtcNow().Ticks() - engine::DateTime::UnixEpoch().Ticks()) /
           engine::TimeSpan::TicksPerMillisecond;
}

// The first number in the system's version text ("Linux 6.1.0" gives 6):
// what stands here for Android's API level.
int VersionCode(const std::string& system) {
    // The outer loop looks for the first digit and the inner one reads on from there, so "Linux
    // 6.1.0" stops at the dot with 6.
    for (std::size_t i = 0; i < system.size(); ++i) {
        // The cast matters because isdigit is undefined for a negative char, which a byte outside
        // ASCII can be.
        if (std::isdigit(static_cast<unsigned char>(system[i]))) {
            int value = 0;
            // The bound is tested before another digit is taken, so the value stays at 999999 or
            // below and cannot overflow: "1234567" gives 123456.
            for (; i < system.size() && std::isdigit(static_cast<unsigned char>(system[i])) && value < 100000; ++i) {
                value = value * 10 + (system[i] - '0');
            }
            return value;
        }
    }
    // A text without a digit, the empty one included, gives 0.
    return 0;
}

// An anchored adaptive banner: 50 dp high on a phone, 90 dp from 728 dp wide.
int AdaptiveBannerHeightInPx() {
    // A screen that reports no density counts as 160 dpi, where one dp is one pixel; this also
    // keeps the division below from meeting a zero.
    const float dpi = engine::Screen::Dpi() > 0 ? engine::Screen::Dpi() : 160.0f;
    // For example 1080 px at 480 dpi is 360 dp, so the banner is 50 dp or 150 px high; 1600 px at
    // 320 dpi is 800 dp, so it is 90 dp or 180 px.
    const float widthDp = static_cast<float>(engine::Screen::Width()) * 160.0f / dpi;
    const float heightDp = widthDp >= 728.0f ? 90.0f : 50.0f;
    return static_cast<int>(std::lround(heightDp * dpi / 160.0f));
}

// The error text of the failure callbacks. The mediated fields and the latency are written even
// when empty, so the object has the same five keys whatever failed.
std::string ErrorJson(int code, const std::string& message, const std::string& mediatedCode = {},
                      const std::string& mediatedMessage = {}, const std::string& loadLatency = {}) {
    return json{{"code", code},
                {"message", message},
                {"mediated_network_code", mediatedCode},
                {"mediated_network_message", mediatedMessage},
                {"load_latency", loadLatency}}
        .dump();
}

// Posted, not called, because shows begin and end in work run by thread_, while the player's focus
// event is to be raised on the main thread.
void PostFocus(bool focused) {
    engine::MainThreadDispatcher::Instance().Post([focused] { engine::Player::Instance().SendFocus(focused); });
}

}  // namespace

// Built on the first call; C++ makes that happen once even when several threads ask together.
AdPluginStandIn& AdPluginStandIn::Instance() {
    static AdPluginStandIn instance;
    return instance;
}

// Hands the engine's clock to thread_, whose Now and delays go by it. Calls from other threads
// leave the last published time standing, so the engine's clock is read on the main thread alone.
void AdPluginStandIn::Publish() {
    if (engine::MainThreadDispatcher::Instance().IsMainThread()) thread_.Publish(engine::Time::RealtimeSinceStartup());
}

// Calls without an answer are recorded before they are carried out, so their entry precedes what
// they set off; calls with an answer are recorded once it is known.
void AdPluginStandIn::Record(const std::string& call, const JavaArgs& args, const JavaValue& answer) {
    // Asked for at each record, since the id may not exist yet at the first calls. It is masked
    // before the entry is appended.
    if (auto id = sdk::InstallationsService::KeptId(); !id.empty()) log_.Mask(id);
    json entry{{"time", thread_.Now()}, {"call", call}, {"args", AdPluginCallLog::ToJson(args)},
               {"answer", AdPluginCallLog::ToJson(answer)}};
    log_.Append(std::move(entry));
}

// Calls one method of the game's proxy and returns its answer, or an empty value when the game
// threw. Callers must not hold mutex_: a handler for OnAdClosed may well call Client_Load at once,
// which takes it.
JavaValue AdPluginStandIn::Deliver(const JavaProxyRef& proxy, std::int64_t handle, const std::string& method,
                                   JavaArgs args) {
    json entry{{"time", thread_.Now()}, {"callback", method}};
    // Handle 0 marks a callback that belongs to no client, such as OnInitialized, and is left out
    // of the entry.
    if (handle != 0) entry["handle"] = handle;
    entry["args"] = AdPluginCallLog::ToJson(args);
    JavaValue answer;
    try {
        answer = proxy.Invoke(method, args);
        entry["answer"] = AdPluginCallLog::ToJson(answer);
    } catch (const std::exception& e) {
        // The game's side failed; the plug-in notes it and goes on.
        entry["exception"] = e.what();
    }
    // Appended after the handler returns, so calls the game made from inside it stand earlier in
    // the log than the callback itself. The entry's time was taken before the call.
    log_.Append(std::move(entry));
    return answer;
}

// Looks the bridge up when the command is due, not when it was scheduled, so a later
// Plugin_Initialize redirects commands still waiting. With no bridge the command is dropped.
void AdPluginStandIn::Push(const std::string& command) {
    JavaProxyRef bridge;
    {
        std::lock_guard lock(mutex_);
        // Copied out so that the game is called with the mutex released.
        bridge = messageBridge_;
    }
    if (bridge) Deliver(bridge, 0, "SendMessage2Gamehost", {command});
}

// Fills in the values the plug-in itself offers the game, once until Reset. The caller holds
// mutex_. Seeding overwrites its keys, so it has to come before a write to parameters_.
void AdPluginStandIn::SeedParameters() {
    if (seeded_) return;
    seeded_ = true;
    const auto deviceId = DeviceIdentity::AndroidId();
    const auto adId = DeviceIdentity::AdvertisingId();
    // Masked here, before an answer that carries the device JSON can reach the log.
    log_.Mask(deviceId);
    log_.Mask(adId);
    const auto system = engine::AppInfo::OperatingSystem();
    const json device{{"device_brand", "Linux"},
                      {"device_model", engine::AppInfo::DeviceModel()},
                      {"device_vname", system},
                      {"device_vcode", VersionCode(system)},
                      {"app_vcode", engine::AppInfo::VersionCode()},
                      {"device_id", deviceId},
                      {"ad_id", adId},
                      {"app_first_install_time", DeviceIdentity::FirstInstallTime()},
                      {"app_last_update_time", DeviceIdentity::LastUpdateTime()}};
    parameters_[{"group_id_device_info", "key_device_info"}] = device.dump();
    parameters_[{"configuration", "app_resumed_time"}] = std::to_string(WallMilliseconds());
    parameters_[{"configuration", "adaptive_banner_height_in_px"}] = std::to_string(AdaptiveBannerHeightInPx());
}

void AdPluginStandIn::Register() {
    auto cls = AndroidBridge::RegisterClass(AdPluginClasses::AdBridge);
    auto& self = *this;
    cls->Method("Plugin_Initialize",
                [&self](bool testMode, bool debugMode, JavaProxyRef messageBridge, JavaProxyRef callback) {
                    self.Publish();
                    self.Record("Plugin_Initialize", PackArgs(testMode, debugMode, messageBridge, callback), {});
                    self.Initialize(testMode, debugMode, messageBridge, callback);
                })
        .Method("Plugin_SendMessageToAndroid",
                [&self](const std::string& cmd) {
                    self.Publish();
                    // The plug-in answers only the probe.
                    std::optional<std::string> answer;
                    // An unanswered command gives no value, which is not the same as an empty
                    // string.
                    if (cmd == "loopback") answer = cmd;
                    self.Record("Plugin_SendMessageToAndroid", PackArgs(cmd), JavaConvert<std::optional<std::string>>::To(answer));
                    return answer;
                })
        .Method("Plugin_SendMessageToGamehost",
                [&self](const std::string& cmd) -> std::optional<std::string> {
                    self.Publish();
                    JavaProxyRef bridge;
                    {
                        std::lock_guard lock(self.mutex_);
                        bridge = self.messageBridge_;
                    }
                    // Back to the game, through the bridge it gave at its start.
                    std::optional<std::string> answer;
                    if (bridge) {
                        try {
                            // Called directly on the caller's thread, not through thread_, because
                            // the game's answer is this method's own result.
                            answer = bridge.Call<std::optional<std::string>>("SendMessage2Gamehost", cmd);
                        } catch (const std::exception& e) {
                            self.log_.Append(json{{"time", self.thread_.Now()},
                                                  {"call", "Plugin_SendMessageToGamehost"},
                                                  {"args", AdPluginCallLog::ToJson(PackArgs(cmd))},
                                                  {"exception", e.what()}});
                            // Unlike in Deliver, the failure goes on to the caller after it is
                            // logged, as the call was the caller's own. Record below is then
                            // skipped, so the log holds one entry for it.
                            throw;
                        }
                    }
                    self.Record("Plugin_SendMessageToGamehost", PackArgs(cmd), JavaConvert<std::optional<std::string>>::To(answer));
                    return answer;
                })
        .Method("Plugin_SetExtraParameter",
                [&self](const std::string& groupId, const std::string& key, const std::string& value) {
                    self.Publish();
                    {
                        std::lock_guard lock(self.mutex_);
                        // Without seeding first, a value the game sets for a seeded key would be
                        // overwritten by the defaults at the next read.
                        self.SeedParameters();
                        self.parameters_[{groupId, key}] = value;
                    }
                    self.Record("Plugin_SetExtraParameter", PackArgs(groupId, key, value), {});
                })
        .Method("Plugin_GetExtraParameter",
                [&self](const std::string& groupId, const std::string& key) {
                    self.Publish();
                    auto answer = self.ExtraParameter(groupId, key);
                    self.Record("Plugin_GetExtraParameter", PackArgs(groupId, key),
                                JavaConvert<std::optional<std::string>>::To(answer));
                    return answer;
                })
        .Method("Platform_Initialize",
                [&self](std::int32_t platformId, const std::string& appKey, JavaProxyRef callback) {
                    self.Publish();
                    self.Record("Platform_Initialize", PackArgs(platformId, appKey, callback), {});
                    self.InitializePlatform(platformId, appKey, callback);
                })
        .Method("Platform_CreateClient",
                [&self](std::int64_t handle, std::int32_t platform, std::int32_t format, JavaProxyRef callback) {
                    self.Publish();
                    const bool created = self.CreateClient(handle, platform, format, callback);
                    self.Record("Platform_CreateClient", PackArgs(handle, platform, format, callback), created);
                    return created;
                })
        .Method("Client_SetExtraParameter",
                [&self](std::int64_t handle, const std::string& unitId, const std::string& key, const std::string& value) {
                    self.Publish();
                    {
                        std::lock_guard lock(self.mutex_);
                        // Works before the unit's first load, because Unit adds the entry when the
                        // client is known. An unknown handle changes nothing but is still logged.
                        if (auto* unit = self.Unit(handle, unitId)) unit->extras[key] = value;
                    }
                    self.Record("Client_SetExtraParameter", PackArgs(handle, unitId, key, value), {});
                })
        .Method("Client_IsReady",
                [&self](std::int64_t handle, const std::string& unitId) {
                    self.Publish();
                    const bool ready = self.IsReady(handle, unitId);
                    self.Record("Client_IsReady", PackArgs(handle, unitId), ready);
                    return ready;
                })
        .Method("Client_Load",
                [&self](std::int64_t handle, const std::string& unitId, std::int32_t width, std::int32_t height,
                        std::int32_t position) {
                    self.Publish();
                    // Size and position are only logged; both forms of Client_Load lead to the
                    // same Load.
                    self.Record("Client_Load", PackArgs(handle, unitId, width, height, position), {});
                    self.Load(handle, unitId);
                })
        .Method("Client_Load",
                [&self](std::int64_t handle, const std::string& unitId) {
                    self.Publish();
                    self.Record("Client_Load", PackArgs(handle, unitId), {});
                    self.Load(handle, unitId);
                })
        .Method("Client_Show",
                [&self](std::int64_t handle, const std::string& unitId) {
                    self.Publish();
                    self.Record("Client_Show", PackArgs(handle, unitId), {});
                    self.Show(handle, unitId);
                })
        .Method("Client_Hide",
                [&self](std::int64_t handle, const std::string& unitId) {
                    self.Publish();
                    self.Record("Client_Hide", PackArgs(handle, unitId), {});
                    self.Hide(handle, unitId);
                })
        .Method("Client_Destroy",
                [&self](std::int64_t handle, const std::string& unitId) {
                    self.Publish();
                    self.Record("Client_Destroy", PackArgs(handle, unitId), {});
                    self.Destroy(handle, unitId);
                })
        .Method("Client_NotifyWinOrLoss",
                [&self](std::int64_t handle, const std::string& unitId, bool win) {
                    self.Publish();
                    // Winning or losing has no effect on later answers; the log entry is all a
                    // test can look at.
                    self.Record("Client_NotifyWinOrLoss", PackArgs(handle, unitId, win), {});
                })
        .Method("Client_SetInterceptAdCreativeRequest",
                [&self](std::int64_t handle, const std::string& unitId, bool isIntercept) {
                    self.Publish();
                    {
                        std::lock_guard lock(self.mutex_);
                        if (auto* unit = self.Unit(handle, unitId)) unit->intercept = isIntercept;
                    }
                    self.Record("Client_SetInterceptAdCreativeRequest", PackArgs(handle, unitId, isIntercept), {});
                })
        .Method("Client_IsInterceptAdCreativeRequest",
                [&self](std::int64_t handle, const std::string& unitId) {
                    self.Publish();
                    bool intercept = false;
                    {
                        std::lock_guard lock(self.mutex_);
                        if (auto* unit = self.Unit(handle, unitId)) intercept = unit->intercept;
                    }
                    self.Record("Client_IsInterceptAdCreativeRequest", PackArgs(handle, unitId), intercept);
                    return intercept;
                })
        .Method("Client_NotifyLoadAdCreativeOrNot", [&self](std::int64_t handle, const std::string& unitId, bool isLoad) {
            self.Publish();
            self.Record("Client_NotifyLoadAdCreativeOrNot", PackArgs(handle, unitId, isLoad), {});
            self.NotifyCreative(handle, unitId, isLoad);
        });
}

void AdPluginStandIn::FollowPlayer() {
    auto& player = engine::Player::Instance();
    // Handles of an earlier player (tests reset it) are gone already.
    player.OnBeginFrame.Remove(frameHandle_);
    player.OnPause.Remove(pauseHandle_);
    player.OnQuit.Remove(quitHandle_);
    // Publishing once a frame keeps the clock moving while the game makes no plug-in calls, so
    // that delayed answers come due.
    frameHandle_ = player.OnBeginFrame.Add([this] {
        Publish();
        // An idle window wakes for the next answer.
        if (auto due = thread_.NextDue()) {
            // An answer due at 12.5 with the clock at 12.0 asks for a frame in half a second. One
            // already due would give a negative wait, hence the floor of zero.
            engine::Player::Instance().RequestFrameIn(std::max(0.0, *due - thread_.Now()));
        }
    });
    pauseHandle_ = player.OnPause.Add([this](bool paused) { OnPause(paused); });
    quitHandle_ = player.OnQuit.Add([this] { thread_.Stop(); });
}

// Reads the file before taking the mutex. A missing file, or one that does not read, leaves the
// default scenario, so loads fail with code 3.
void AdPluginStandIn::LoadScenarioFile() {
    AdPluginScenario scenario;
    const auto file = std::filesystem::path(engine::AppInfo::PersistentDataPath()) / AdPluginScenario::FileName;
    try {
        if (auto read = AdPluginScenario::ReadFile(file)) scenario = std::move(*read);
    } catch (const AdPluginScenarioError& e) {
        engine::Debug::LogError(std::string("ad plug-in: ") + e.what() + "; answering as with no scenario file");
    }
    std::lock_guard lock(mutex_);
    // A scenario set by SetScenario wins over the file, whichever came first.
    if (!scenarioSetInCode_) scenario_ = std::move(scenario);
}

// Affects calls from here on. Loads and shows already scheduled carry their own copy of the
// outcome, and the attempt counts go on: a unit loaded twice before takes the third entry of the
// new list next.
void AdPluginStandIn::SetScenario(AdPluginScenario scenario) {
    std::lock_guard lock(mutex_);
    scenario_ = std::move(scenario);
    scenarioSetInCode_ = true;
}

AdPluginScenario AdPluginStandIn::Scenario() const {
    std::lock_guard lock(mutex_);
    return scenario_;
}

// Publishes first so that the wait begins from the current time when the caller is on the main
// thread.
void AdPluginStandIn::WaitIdle() {
    Publish();
    thread_.WaitIdle();
}

std::optional<std::string> AdPluginStandIn::ExtraParameter(const std::string& groupId, const std::string& key) {
    std::lock_guard lock(mutex_);
    SeedParameters();
    if (auto it = parameters_.find({groupId, key}); it != parameters_.end()) return it->second;
    return std::nullopt;
}

// Lets a test read back what Client_SetExtraParameter stored. It searches with find where Unit
// would insert, so asking about an unknown unit does not create it.
std::optional<std::string> AdPluginStandIn::ClientExtraParameter(std::int64_t handle, const std::string& unitId,
                                                                 const std::string& key) {
    std::lock_guard lock(mutex_);
    auto client = clients_.find(handle);
    if (client == clients_.end()) return std::nullopt;
    auto unit = client->second.units.find(unitId);
    if (unit == client->second.units.end()) return std::nullopt;
    auto it = unit->second.extras.find(key);
    if (it == unit->second.extras.end()) return std::nullopt;
    return it->second;
}

// Returns to the state before any call, except that the player subscriptions stay. It touches the
// ad screen directly, so it belongs on the main thread.
void AdPluginStandIn::Reset() {
    // Stopped first, since scheduled work reads the clients and the bridge that are cleared below.
    thread_.Stop();
    if (auto* open = screen_.Get()) open->Dismiss();
    screen_ = nullptr;
    screenShow_ = {};
    std::map<std::int64_t, Client> clients;
    JavaProxyRef bridge;
    {
        std::lock_guard lock(mutex_);
        scenario_ = {};
        scenarioSetInCode_ = false;
        // The clients, like the bridge, move into locals that end with the function. Their proxies
        // are thus released after mutex_, and whatever that release runs cannot meet a held lock.
        clients.swap(clients_);
        parameters_.clear();
        seeded_ = false;
        bridge = std::move(messageBridge_);
        // A moved-from object need not be empty, so the bridge is set to none explicitly; Push and
        // OnPause test it.
        messageBridge_ = JavaProxyRef();
        commandsScheduled_ = false;
        attempts_.clear();
        fills_ = 0;
    }
    log_.Clear();
}

// Null only for an unknown handle: a unit not seen before is added to a known client in its
// starting state. The caller holds mutex_ and must not keep the pointer after letting it go.
AdPluginStandIn::UnitState* AdPluginStandIn::Unit(std::int64_t handle, const std::string& unitId) {
    auto client = clients_.find(handle);
    if (client == clients_.end()) return nullptr;
    return &client->second.units[unitId];
}

// An unknown client counts as platform 0. The result points into scenario_, which SetScenario can
// replace, so callers hold mutex_ while using it and copy what they need afterwards.
const AdPluginScenario::Unit* AdPluginStandIn::ScenarioUnit(std::int64_t handle, const std::string& unitId) const {
    auto client = clients_.find(handle);
    return scenario_.UnitFor(unitId, client == clients_.end() ? 0 : client->second.platform);
}

void AdPluginStandIn::Initialize(bool, bool, JavaProxyRef messageBridge, JavaProxyRef callback) {
    AdPluginScenario::Init init;
    std::vector<AdPluginScenario::Command> commands;
    {
        std::lock_guard lock(mutex_);
        messageBridge_ = messageBridge;
        init = scenario_.Plugin;
        // A second start gets its own OnInitialized but does not send the scenario's commands
        // again; Reset allows them once more.
        if (!commandsScheduled_) {
            commandsScheduled_ = true;
            commands = scenario_.Commands;
        }
    }
    // Never means that no callback comes. The commands below are scheduled all the same.
    if (init.Result != AdPluginScenario::InitResult::Never && callback) {
        const bool succeed = init.Result == AdPluginScenario::InitResult::Success;
        thread_.Schedule(init.DelayMs / 1000.0, [this, callback, succeed] { Deliver(callback, 0, "OnInitialized", {succeed}); });
    }
    for (auto& command : commands) {
        // Counted from the start call, not from OnInitialized: 1500 ms runs 1.5 s after this line,
        // even if the plug-in's own delay is longer.
        thread_.Schedule(command.AfterMs / 1000.0, [this, text = std::move(command.Text)] { Push(text); });
    }
}

// The app key plays no part in the answer. CreateClient and Load do not ask whether a network was
// started, so a failed start does not by itself make loads fail.
void AdPluginStandIn::InitializePlatform(int platformId, const std::string&, JavaProxyRef callback) {
    AdPluginScenario::Init init;
    {
        std::lock_guard lock(mutex_);
        init = scenario_.PlatformInit(platformId);
    }
    if (init.Result == AdPluginScenario::InitResult::Never || !callback) return;
    const bool succeed = init.Result == AdPluginScenario::InitResult::Success;
    thread_.Schedule(init.DelayMs / 1000.0, [this, callback, succeed] { Deliver(callback, 0, "OnInitialized", {succeed}); });
}

bool AdPluginStandIn::CreateClient(std::int64_t handle, int platform, int format, JavaProxyRef callback) {
    std::lock_guard lock(mutex_);
    // Refused when the scenario says so, when the format lies outside 0 to 2, or when there is no
    // callback to answer through.
    if (!scenario_.CreateClient || format < 0 || format > kReward || !callback) return false;
    auto& client = clients_[handle];
    // A handle used again starts from a blank client; the units it had are dropped.
    client = Client{};
    client.handle = handle;
    client.platform = platform;
    client.format = format;
    client.callback = std::move(callback);
    return true;
}

// Builds an ad and the two JSON texts the game gets for it. The caller holds mutex_, which guards
// the running number.
AdPluginStandIn::Fill AdPluginStandIn::MakeFill(const AdPluginScenario::Load& load, const std::string& unitId) {
    Fill fill;
    // The first fresh id after a Reset is "standin-1". An id fixed by the scenario takes no
    // number, and it repeats if its load entry repeats.
    fill.Id = load.Id ? *load.Id : "standin-" + std::to_string(++fills_);
    fill.Revenue = load.Revenue;
    fill.AdJson = json{{"id", fill.Id},
                       {"revenue", load.Revenue},
                       {"network_id", load.NetworkId},
                       {"network_name", load.NetworkName},
                       {"network_placement", load.NetworkPlacement},
                       {"load_latency", load.LoadLatency}}
                      .dump();
    fill.ExtraJson = json{{"placement_name", unitId},
                          {"network_id", load.NetworkId},
                          {"network_name", load.NetworkName},
                          {"network_placement", load.NetworkPlacement}}
                         .dump();
    return fill;
}

// Picks the outcome now and answers later. The unit's current fill is left alone, so an ad that
// was ready stays ready while the next one loads.
void AdPluginStandIn::Load(std::int64_t handle, const std::string& unitId) {
    std::lock_guard lock(mutex_);
    auto* state = Unit(handle, unitId);
    if (state == nullptr) return;
    AdPluginScenario::Load load;  // no entry: no fill
    // Counted by unit id alone, so clients that share a unit share its list, and destroying the ad
    // does not start the list over.
    auto& attempt = attempts_[unitId];
    if (const auto* unit = ScenarioUnit(handle, unitId); unit && !unit->Loads.empty()) {
        // With the list fail, fill the attempts 0, 1, 2 take entries 0, 1, 1, so the last one
        // repeats. The check for an empty list also keeps size() - 1 from wrapping round.
        load = unit->Loads[std::min(attempt, unit->Loads.size() - 1)];
    }
    ++attempt;
    const auto generation = state->generation;
    thread_.Schedule(load.DelayMs / 1000.0,
                     [this, handle, unitId, generation, load] { Answer(handle, unitId, generation, load); });
}

// Applies a load's outcome to the unit under the lock, then tells the game with the lock released.
// A failure leaves the unit's state untouched.
void AdPluginStandIn::Answer(std::int64_t handle, const std::string& unitId, std::uint64_t generation,
                             const AdPluginScenario::Load& load) {
    JavaProxyRef callback;
    bool bidding = false;
    bool held = false;
    Fill fill;
    {
        std::lock_guard lock(mutex_);
        auto* state = Unit(handle, unitId);
        if (state == nullptr || state->generation != generation) return;  // destroyed meanwhile
        callback = clients_[handle].callback;
        bidding = clients_[handle].platform == kFacebook;
        if (load.Result == AdPluginScenario::LoadResult::Fill) {
            fill = MakeFill(load, unitId);
            // Read when the answer comes, so the game may switch interception on after calling
            // Client_Load as long as the answer is still waiting.
            held = bidding && state->intercept;
            if (held) {
                state->heldCreative = fill;
            } else {
                state->fill = fill;
                // Set before OnAdLoaded goes out, so a handler that asks Client_IsReady or shows
                // the ad at once finds it ready.
                state->ready = true;
            }
        }
    }
    switch (load.Result) {
        case AdPluginScenario::LoadResult::Fill:
            // A bidding network answers with its bid first; the creative
            // waits while the game holds it back.
            if (bidding) Deliver(callback, handle, "OnAdBiddingSuccess", {unitId, fill.AdJson});
            // A held fill sends its bid alone; OnAdLoaded follows from NotifyCreative once the
            // game lets the creative load.
            if (!held) Deliver(callback, handle, "OnAdLoaded", {unitId, fill.AdJson});
            break;
        case AdPluginScenario::LoadResult::Fail: {
            const auto error = ErrorJson(load.Code, load.Message, load.MediatedNetworkCode, load.MediatedNetworkMessage,
                                         load.LoadLatency);
            if (bidding) Deliver(callback, handle, "OnAdBiddingFailure", {unitId, error});
            Deliver(callback, handle, "OnAdFailedToLoad", {unitId, error});
            break;
        }
        case AdPluginScenario::LoadResult::Silent: break;
    }
}

// The game's decision on a creative that Answer held back. With nothing held, as on a second call,
// it does nothing.
void AdPluginStandIn::NotifyCreative(std::int64_t handle, const std::string& unitId, bool isLoad) {
    JavaProxyRef callback;
    std::optional<Fill> creative;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(mutex_);
        auto* state = Unit(handle, unitId);
        if (state == nullptr || !state->heldCreative) return;
        creative = std::move(state->heldCreative);
        // Moving out of an optional leaves it engaged with a moved-from value, so without the
        // reset a second call would find a creative again.
        state->heldCreative.reset();
        if (isLoad) {
            state->fill = creative;
            // Ready from this moment; the callback comes a little later through thread_, outside
            // the game's own call.
            state->ready = true;
        }
        callback = clients_[handle].callback;
        generation = state->generation;
    }
    thread_.Schedule(0, [this, callback, handle, unitId, isLoad, generation, ad = creative->AdJson] {
        {
            std::lock_guard lock(mutex_);
            auto* state = Unit(handle, unitId);
            // The unit may have been destroyed between the decision and this callback, in which
            // case the game hears nothing.
            if (state == nullptr || state->generation != generation) return;
        }
        if (isLoad) {
            Deliver(callback, handle, "OnAdLoaded", {unitId, ad});
        } else {
            Deliver(callback, handle, "OnAdFailedToLoad", {unitId, ErrorJson(-1, "creative not loaded")});
        }
    });
}

bool AdPluginStandIn::IsReady(std::int64_t handle, const std::string& unitId) {
    std::lock_guard lock(mutex_);
    auto* state = Unit(handle, unitId);
    if (state == nullptr) return false;
    const auto* unit = ScenarioUnit(handle, unitId);
    return state->ready || (unit && unit->Ready);
}

void AdPluginStandIn::Show(std::int64_t handle, const std::string& unitId) {
    std::optional<ScreenShow> screen;
    {
        std::lock_guard lock(mutex_);
        // StartShow works under the lock, while OpenScreen takes it itself and so comes after the
        // block.
        screen = StartShow(handle, unitId);
    }
    if (!screen) return;
    // The ad's own screen goes over the game; the game calls from its main
    // thread, where the screen belongs.
    if (engine::MainThreadDispatcher::Instance().IsMainThread()) {
        OpenScreen(*screen);
    } else {
        engine::MainThreadDispatcher::Instance().Post([this, screen = std::move(*screen)] { OpenScreen(screen); });
    }
}

// Decides how a show goes and schedules its callbacks; the caller holds mutex_. It gives a screen
// for a full-screen ad that starts, and none for a banner, a failure or an unknown client.
std::optional<AdPluginStandIn::ScreenShow> AdPluginStandIn::StartShow(std::int64_t handle, const std::string& unitId) {
    auto* state = Unit(handle, unitId);
    if (state == nullptr) return std::nullopt;
    const auto& client = clients_[handle];
    const auto* unit = ScenarioUnit(handle, unitId);
    // A copy, because the outcome is used by work that runs after the lock and perhaps the
    // scenario are gone.
    const auto show = unit ? unit->Show : AdPluginScenario::ShowOutcome{};
    const bool ready = state->ready || (unit && unit->Ready);
    const auto callback = client.callback;
    const bool paid = client.platform != kFacebook;  // the bidding network reports no revenue
    const auto generation = state->generation;
    const bool banner = client.format == kBanner;
    if (show.Result == AdPluginScenario::ShowResult::FailToShow || (!banner && !ready)) {
        // A failed show uses up the fill too: the game has to load again unless the scenario keeps
        // the unit ready.
        state->ready = false;
        const auto error = show.Result == AdPluginScenario::ShowResult::FailToShow ? ErrorJson(show.Code, show.Message)
                                                                                   : ErrorJson(-1, "ad not ready");
        thread_.Schedule(0, [this, callback, handle, unitId, error] {
            Deliver(callback, handle, "OnAdFailedToShow", {unitId, error});
        });
        return std::nullopt;
    }
    if (banner && (!ready || state->shown)) return std::nullopt;  // nothing to show, or shown already
    // A unit the scenario calls ready may never have loaded. It gets an ad with revenue 1.0, which
    // is reported as 1000 micros.
    if (!state->fill) state->fill = MakeFill(AdPluginScenario::Load::Filled(), unitId);
    const Fill fill = *state->fill;
    // Rounded, not cut: a revenue of 1.005 times 1000 comes out just under 1005 in binary and
    // would otherwise become 1004.
    const std::int64_t micros = show.Micros ? *show.Micros : std::llround(fill.Revenue * 1000.0);
    const std::string extras = show.Extras ? *show.Extras : fill.ExtraJson;
    auto impression = [this, callback, handle, unitId, paid, micros, extras] {
        Deliver(callback, handle, "OnAdImpression", {unitId});
        if (paid) Deliver(callback, handle, "OnAdPaid", {unitId, micros, std::string("USD"), extras});
    };
    if (banner) {
        state->shown = true;
        thread_.Schedule(0, impression);
        if (unit && unit->RefreshS > 0) {
            const int seconds = unit->RefreshS;
            thread_.Schedule(seconds, [this, handle, unitId, generation, seconds] { Refresh(handle, unitId, generation, seconds); });
        }
        return std::nullopt;
    }
    state->ready = false;  // one show per fill
    state->showing = true;
    // Tells this show from earlier ones of the same unit. If show 1 of 3000 ms is closed after one
    // second and show 2 starts, the timer of show 1 still fires, finds number 2 and does nothing.
    const auto number = ++state->show;
    const bool leave = show.LeaveApp;
    thread_.Schedule(0, [impression, leave] {
        // Focus is taken away before the impression is delivered, as it would be with another app
        // in front.
        if (leave) PostFocus(false);
        impression();
    });
    // This timer ends the show whether or not a screen was opened, so the outcome does not depend
    // on the player closing anything.
    thread_.Schedule(show.ShowMs / 1000.0, [this, handle, unitId, generation, number, show] {
        EndShow(handle, unitId, generation, number, show);
    });
    return ScreenShow{handle, unitId, generation, number, show, client.format == kReward,
                      thread_.Now() + show.ShowMs / 1000.0};
}

// Reached from the show's timer and from the player closing the screen. Whichever comes first
// clears showing and sends the callbacks; the other returns at the check.
void AdPluginStandIn::EndShow(std::int64_t handle, const std::string& unitId, std::uint64_t generation,
                              std::uint64_t showNumber, const AdPluginScenario::ShowOutcome& show) {
    JavaProxyRef callback;
    bool rewarded = false;
    {
        std::lock_guard lock(mutex_);
        auto* state = Unit(handle, unitId);
        // Destroyed meanwhile, or ended already (its screen was closed).
        if (state == nullptr || state->generation != generation || !state->showing || state->show != showNumber) return;
        state->showing = false;
        callback = clients_[handle].callback;
        rewarded = clients_[handle].format == kReward && show.Rewarded;
    }
    // The ad's screen goes before the game hears that the ad ended.
    PostCloseScreen(handle, unitId, showNumber);
    // The reward comes before OnAdClosed, so a game that settles the reward on closing already has
    // it. A show that never closes still grants it and gives focus back.
    if (rewarded) Deliver(callback, handle, "OnUserEarnedReward", {unitId});
    if (show.LeaveApp) PostFocus(true);
    if (show.Result == AdPluginScenario::ShowResult::Complete) Deliver(callback, handle, "OnAdClosed", {unitId});
}

// One turn of a shown banner's refresh: a new ad, its callbacks and the next turn. It always fills
// and takes no entry from the unit's load list.
void AdPluginStandIn::Refresh(std::int64_t handle, const std::string& unitId, std::uint64_t generation, int seconds) {
    JavaProxyRef callback;
    Fill fill;
    bool paid = false;
    std::int64_t micros = 0;
    std::string extras;
    {
        std::lock_guard lock(mutex_);
        auto* state = Unit(handle, unitId);
        if (state == nullptr || state->generation != generation || !state->shown) return;
        const auto* unit = ScenarioUnit(handle, unitId);
        // The revenue carries over from the ad before, so a banner at 2.5 stays at 2.5; the
        // network fields start empty again.
        auto load = AdPluginScenario::Load::Filled(state->fill ? state->fill->Revenue : 1.0);
        fill = MakeFill(load, unitId);
        state->fill = fill;
        callback = clients_[handle].callback;
        paid = clients_[handle].platform != kFacebook;
        micros = unit && unit->Show.Micros ? *unit->Show.Micros : std::llround(fill.Revenue * 1000.0);
        extras = unit && unit->Show.Extras ? *unit->Show.Extras : fill.ExtraJson;
        // With 30 seconds the turns come 30, 60 and 90 seconds after the show. The chain breaks at
        // the check above once the banner is hidden or destroyed.
        thread_.Schedule(seconds, [this, handle, unitId, generation, seconds] { Refresh(handle, unitId, generation, seconds); });
    }
    Deliver(callback, handle, "OnAdLoaded", {unitId, fill.AdJson});
    Deliver(callback, handle, "OnAdImpression", {unitId});
    if (paid) Deliver(callback, handle, "OnAdPaid", {unitId, micros, std::string("USD"), extras});
}

void AdPluginStandIn::Hide(std::int64_t handle, const std::string& unitId) {
    std::lock_guard lock(mutex_);
    if (auto* state = Unit(handle, unitId); state && state->shown) {
        state->shown = false;
        // Ends the refresh chain. Otherwise hiding and showing again within one interval would
        // leave two chains running. The fill stays ready, so the banner can be shown again without
        // a load.
        ++state->generation;
    }
}

// Puts the unit back to its starting state, extras and interception included; the client and its
// other units stay.
void AdPluginStandIn::Destroy(std::int64_t handle, const std::string& unitId) {
    bool wasShowing = false;
    {
        std::lock_guard lock(mutex_);
        if (auto* state = Unit(handle, unitId)) {
            wasShowing = state->showing;
            // The number is carried over the reset. Starting again from the first value would let
            // old scheduled work match the new ad.
            const auto generation = state->generation + 1;
            *state = UnitState{};
            state->generation = generation;
        }
    }
    // A destroyed ad takes its screen with it.
    if (wasShowing) PostCloseScreen(handle, unitId, 0);
}

// Runs on the main thread, as screen_ and screenShow_ are not guarded by mutex_. A screen still
// open from another show is dismissed first, so there is one at a time.
void AdPluginStandIn::OpenScreen(const ScreenShow& show) {
    if (auto* open = screen_.Get()) open->Dismiss();
    {
        // Ended already (a show of no length, or destroyed) before its screen came.
        std::lock_guard lock(mutex_);
        auto* state = Unit(show.handle, show.unitId);
        if (state == nullptr || !state->showing || state->show != show.show) return;
    }
    // Kept so that CloseScreen can tell whose screen is open.
    screenShow_ = show;
    screen_ = TestAdScreen::Open(show.unitId, show.rewarded, show.endsAt, [this, show] {
        // Closed by the player: the show ends now, as its scenario ends it.
        screen_ = nullptr;
        Publish();
        // Goes through thread_ like the timer, so the callbacks of an ad closed by hand arrive the
        // same way as those of one that ran out.
        thread_.Schedule(0, [this, show] { EndShow(show.handle, show.unitId, show.generation, show.show, show.outcome); });
    });
}

// Closes the open screen if it belongs to this unit and show; 0 stands for any show of the unit.
// The comparison keeps a request that arrives late from closing the screen of a newer show.
void AdPluginStandIn::CloseScreen(std::int64_t handle, const std::string& unitId, std::uint64_t showNumber) {
    auto* open = screen_.Get();
    if (open == nullptr || screenShow_.handle != handle || screenShow_.unitId != unitId) return;
    if (showNumber != 0 && screenShow_.show != showNumber) return;
    screen_ = nullptr;
    open->Dismiss();
}

void AdPluginStandIn::PostCloseScreen(std::int64_t handle, const std::string& unitId, std::uint64_t showNumber) {
    engine::MainThreadDispatcher::Instance().Post(
        [this, handle, unitId, showNumber] { CloseScreen(handle, unitId, showNumber); });
}

// Sends the game's bridge a command for pause and for resume. Without a bridge nothing is sent,
// but the resume time is still kept.
void AdPluginStandIn::OnPause(bool paused) {
    JavaProxyRef bridge;
    {
        std::lock_guard lock(mutex_);
        if (!paused) {
            SeedParameters();
            // Written before the command goes out, so a game that reads it on hearing of the
            // resume gets the new time. Seeding comes first because it writes the same key.
            parameters_[{"configuration", "app_resumed_time"}] = std::to_string(WallMilliseconds());
        }
        bridge = messageBridge_;
    }
    if (!bridge) return;
    Publish();
    const auto ticket = thread_.Schedule(0, [this, paused] { Push(paused ? "zt://cmd/app_paused" : "zt://cmd/app_resumed"); });
    // The game hears of a pause before the engine's pause returns.
    if (paused && !thread_.WaitFor(ticket, kPauseHandOverSeconds)) {
        engine::Debug::LogWarning("ad plug-in: the game did not take the pause in time");
    }
}

}  // namespace platform::android
