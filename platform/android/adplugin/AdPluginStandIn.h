#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "platform/android/JavaValue.h"
#include "platform/android/adplugin/AdPluginCallLog.h"
#include "platform/android/adplugin/AdPluginScenario.h"
#include "platform/android/adplugin/PluginThread.h"
#include "platform/android/adplugin/TestAdScreen.h"

namespace platform::android {

// The ad plug-in's "com.gamehost3d.ads.plugins.AndroidBridge" (see
// AdPluginClasses, its public face). One per process.
class AdPluginStandIn {
public:
    static AdPluginStandIn& Instance();

    void Register();
    void FollowPlayer();
    void LoadScenarioFile();
    void SetScenario(AdPluginScenario scenario);
    AdPluginScenario Scenario() const;
    void WaitIdle();
    std::optional<std::string> ExtraParameter(const std::string& groupId, const std::string& key);
    std::optional<std::string> ClientExtraParameter(std::int64_t handle, const std::string& unitId,
                                                    const std::string& key);
    void Reset();

private:
    struct Fill {
        std::string Id;
        double Revenue = 0;
        std::string AdJson;    // as the plug-in hands an ad over
        std::string ExtraJson; // the paid notice's extras
    };
    struct UnitState {
        bool ready = false;
        bool intercept = false;
        bool shown = false;
        bool showing = false;          // a full-screen show is on
        std::uint64_t show = 0;        // counts the full-screen shows
        std::uint64_t generation = 0;  // moves on at each destroy or hide
        std::optional<Fill> fill;
        std::optional<Fill> heldCreative;
        std::map<std::string, std::string> extras;
    };
    struct Client {
        std::int64_t handle = 0;
        int platform = 0;
        int format = 0;
        JavaProxyRef callback;
        std::map<std::string, UnitState> units;
    };

    AdPluginStandIn() = default;

    // Main thread: the time the plug-in's answers fall due by.
    void Publish();
    void Record(const std::string& call, const JavaArgs& args, const JavaValue& answer);
    // Calls a proxy from the plug-in's side and records it; a failure is
    // recorded and goes no further.
    JavaValue Deliver(const JavaProxyRef& proxy, std::int64_t handle, const std::string& method, JavaArgs args);
    void Push(const std::string& command);
    void SeedParameters();

    void Initialize(bool testMode, bool debugMode, JavaProxyRef messageBridge, JavaProxyRef callback);
    void InitializePlatform(int platformId, const std::string& appKey, JavaProxyRef callback);
    bool CreateClient(std::int64_t handle, int platform, int format, JavaProxyRef callback);
    void Load(std::int64_t handle, const std::string& unitId);
    void Answer(std::int64_t handle, const std::string& unitId, std::uint64_t generation,
                const AdPluginScenario::Load& load);
    void Show(std::int64_t handle, const std::string& unitId);
    void EndShow(std::int64_t handle, const std::string& unitId, std::uint64_t generation, std::uint64_t showNumber,
                 const AdPluginScenario::ShowOutcome& show);
    // Main thread: the test-ad screen of a show, and its end (show 0: any
    // show of the unit).
    struct ScreenShow {
        std::int64_t handle = 0;
        std::string unitId;
        std::uint64_t generation = 0;
        std::uint64_t show = 0;
        AdPluginScenario::ShowOutcome outcome;
        bool rewarded = false;
        double endsAt = 0;
    };
    // Under the lock: starts a show and gives what its screen needs; none
    // for a banner or a show that fails.
    std::optional<ScreenShow> StartShow(std::int64_t handle, const std::string& unitId);
    void OpenScreen(const ScreenShow& show);
    void CloseScreen(std::int64_t handle, const std::string& unitId, std::uint64_t showNumber);
    void PostCloseScreen(std::int64_t handle, const std::string& unitId, std::uint64_t showNumber);
    void Refresh(std::int64_t handle, const std::string& unitId, std::uint64_t generation, int seconds);
    void Hide(std::int64_t handle, const std::string& unitId);
    void Destroy(std::int64_t handle, const std::string& unitId);
    bool IsReady(std::int64_t handle, const std::string& unitId);
    void NotifyCreative(std::int64_t handle, const std::string& unitId, bool isLoad);
    void OnPause(bool paused);

    Fill MakeFill(const AdPluginScenario::Load& load, const std::string& unitId);
    // Under the lock: the unit's state, none for an unknown client.
    UnitState* Unit(std::int64_t handle, const std::string& unitId);
    const AdPluginScenario::Unit* ScenarioUnit(std::int64_t handle, const std::string& unitId) const;

    mutable std::mutex mutex_;
    AdPluginScenario scenario_;
    bool scenarioSetInCode_ = false;
    std::map<std::int64_t, Client> clients_;
    std::map<std::pair<std::string, std::string>, std::string> parameters_;
    bool seeded_ = false;
    JavaProxyRef messageBridge_;
    bool commandsScheduled_ = false;
    std::map<std::string, std::size_t> attempts_;  // load attempts by requested unit id
    std::uint64_t fills_ = 0;
    engine::EventHandle frameHandle_ = 0, pauseHandle_ = 0, quitHandle_ = 0;
    AdPluginCallLog log_;
    // Main thread only.
    engine::Ref<TestAdScreen> screen_;
    ScreenShow screenShow_;
    PluginThread thread_;
};

}  // namespace platform::android
