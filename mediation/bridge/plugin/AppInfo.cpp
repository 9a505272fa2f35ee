/*
 * Answers questions about the device, the app and the user from one process-wide state. Getters
 * other than the app version name go through F(), which on its first call fills the facts from a
 * new mirror and then starts the search for the user pseudo id. That search tries memory, then the
 * stored preferences, then an asynchronous lookup whose answer goes into both. The state has no
 * lock, so calls have to stay on one thread. Reset starts a new run, and a lookup begun earlier
 * then drops its answer.
 */
#include "mediation/bridge/plugin/AppInfo.h"

#include <optional>

#include "core/corvelle/FirebaseUtil.h"
#include "engine/core/AppInfo.h"
#include "mediation/bridge/protocol/INativeClientFactory.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/prefs/AdPrefs.h"
#include "mediation/engine/utils/Extensions.h"
#include "platform/sdk/InstallationsService.h"

namespace Tarnwick::Plugins2::Core {
namespace {

struct Facts {
    std::shared_ptr<Protocol::IDeviceMirror> mirror;
    std::string deviceVersionName;
    int deviceVersionCode = 0;
    int appVersionCode = 0;
    std::string deviceBrand;
    std::string deviceModel;
    std::string deviceId;
    std::string adId;
    std::int64_t appFirstInstallTime = 0;
    std::int64_t appLastUpdateTime = 0;
};

struct State {
    std::optional<Facts> facts;
    std::string userPseudoId;
    bool lookingUp = false;
    // Moves on at each reset, so a lookup of an earlier run answers nobody.
    int run = 0;
};

State& S() {
    static State state;
    return state;
}

// Takes the run number by value, because Reset may move S().run on while the task is suspended.
engine::Task<> LookUpUserPseudoId(int run) {
    // The installations service answers once Firebase has started.
    (void)co_await Corvelle::Core::FirebaseUtil::Instance().Initialize();
    auto answered = std::make_shared<engine::TaskCompletionSource<std::string>>();
    // Answered on the client's thread; the task resumes here on the main one.
    platform::sdk::InstallationsService::DefaultInstance().GetIdAsync(
        [answered](const platform::sdk::InstallationIdResult& result) {
            // A status other than Completed becomes an empty id, so a failure ends in the same
            // retry branch as a blank answer and the waiting task is still released.
            const bool found = result.Status == platform::sdk::InstallationTokenStatus::Completed;
            answered->TrySetResult(found ? result.Id : std::string());
        });
    auto task = answered->GetTask();
    std::string id = co_await task;
    // A lookup started in run 0 returns here once Reset has made the run 1. It must leave
    // lookingUp alone, since that flag may by now belong to the new run's lookup.
    if (run != S().run) co_return;
    // Cleared before the id is checked, so that after a failure the next GetUserPseudoId can start
    // another lookup.
    S().lookingUp = false;
    if (Tarnwick::Core::Extensions::IsNullOrEmptyOrWhiteSpace(id)) {
        Tarnwick::Core::L::W("AppInfo -> the user pseudo id could not be looked up; asking again later");
        co_return;
    }
    Tarnwick::Core::L::MaskIdentifier(id);
    S().userPseudoId = id;
    Tarnwick::Core::AdPrefs::SetUserPseudoId(id);
}

void InitUserPseudoId() {
    auto& s = S();
    if (!s.userPseudoId.empty() || s.lookingUp) return;
    auto stored = Tarnwick::Core::AdPrefs::UserPseudoId();
    if (!Tarnwick::Core::Extensions::IsNullOrEmptyOrWhiteSpace(stored)) {
        Tarnwick::Core::L::MaskIdentifier(stored);
        s.userPseudoId = stored;
        return;
    }
    // Set before the start: if the lookup finished within the call, setting the flag afterwards
    // would leave it on and block further lookups.
    s.lookingUp = true;
    LookUpUserPseudoId(s.run).Forget();
}

const Facts& F() {
    auto& s = S();
    if (!s.facts) {
        // Filled as a local and moved in at the end, so an exception from the mirror leaves
        // s.facts empty and the next call tries again.
        Facts facts;
        facts.mirror = Tarnwick::Core::Mediation::NativeClientFactory().BuildDeviceMirror();
        facts.deviceVersionName = facts.mirror->GetDeviceVName();
        facts.deviceVersionCode = facts.mirror->GetDeviceVCode();
        facts.appVersionCode = facts.mirror->GetAppVCode();
        facts.deviceBrand = facts.mirror->GetDeviceBrand();
        facts.deviceModel = facts.mirror->GetDeviceModel();
        facts.deviceId = facts.mirror->GetDeviceID();
        facts.adId = facts.mirror->GetAdID();
        facts.appFirstInstallTime = facts.mirror->GetAppFirstInstallTime();
        facts.appLastUpdateTime = facts.mirror->GetAppLastUpdateTime();
        s.facts = std::move(facts);
        InitUserPseudoId();
    }
    return *s.facts;
}

}  // namespace

std::shared_ptr<Protocol::IDeviceMirror> AppInfo::DeviceMirror() { return F().mirror; }
std::string AppInfo::GetAppVersionName() { return engine::AppInfo::Version(); }
std::string AppInfo::GetDeviceVersionName() { return F().deviceVersionName; }
int AppInfo::GetDeviceVersionCode() { return F().deviceVersionCode; }
int AppInfo::GetAppVersionCode() { return F().appVersionCode; }
std::string AppInfo::GetDeviceBrand() { return F().deviceBrand; }
std::string AppInfo::GetDeviceModel() { return F().deviceModel; }
std::string AppInfo::GetDeviceId() { return F().deviceId; }
std::string AppInfo::GetAdID() { return F().adId; }
std::int64_t AppInfo::GetAppFirstInstallTime() { return F().appFirstInstallTime; }
std::int64_t AppInfo::GetAppLastUpdateTime() { return F().appLastUpdateTime; }

// On the first call F() has already begun the search. Later F() finds its facts present and does
// nothing, so the direct call below is what retries after a failed lookup.
std::string AppInfo::GetUserPseudoId() {
    (void)F();
    InitUserPseudoId();
    return S().userPseudoId;
}

// The preferences are not touched, so the next run can find a stored id there without a lookup.
void AppInfo::Reset() {
    auto& s = S();
    s.facts.reset();
    s.userPseudoId.clear();
    s.lookingUp = false;
    ++s.run;
}

}  // namespace Tarnwick::Plugins2::Core
