/*
 * Carries crash keys raised on CrashModule's OnSetCrashKey event to Crashlytics. CrashModule::Init
 * creates and starts the service, which subscribes to that event; each key then runs through
 * SetKey, which waits for the shared Firebase start and logs whether the key was set.
 */
#include "analytics/CrashModule.h"

#include "analytics/PlatformLoggers.h"
#include "core/corvelle/FirebaseUtil.h"
#include "engine/core/Format.h"
#include "platform/sdk/CrashlyticsSdk.h"

namespace Corvelle::Analysis {

using Plinthar::GameServices::InitResult;
using Plinthar::GameServices::LogLevel;
using Plinthar::GameServices::Status;

CrashModule::CrashModule() : logger_(PlatformLoggers::Firebase()) {}

void CrashModule::Init() {
    crashService_ = std::make_unique<FirebaseCrashService>(this);
    crashService_->Init();
    SetStatus(Status::Initialized);
}

void FirebaseCrashService::OnInitializing(CrashModule* module) {
    module->OnSetCrashKey().Add([this](const void* sender, const CrashKey& key) { OnSetCrashKey(sender, key); });
    SetStatus(Status::Initialized);
}

void FirebaseCrashService::OnSetCrashKey(const void*, const CrashKey& crashKey) { SetKey(crashKey).Forget(); }

// The key comes by value because the handler's reference may be gone when the Firebase start ends.
engine::Task<> FirebaseCrashService::SetKey(CrashKey crashKey) {
    auto result = co_await Core::FirebaseUtil::Instance().Initialize();
    // Only Failure gives the key up; any other result goes on to set it.
    if (result == InitResult::Failure) {
        LogLine("CRASH_KEY_NO_SET", crashKey.Key(), "Firebase init failed.", LogLevel::Warn);
        co_return;
    }
    platform::sdk::CrashlyticsSdk::SetCustomKey(crashKey.Key(), crashKey.Value());
    LogLine("CRASH_KEY_SET", crashKey.Key(), crashKey.Value(), LogLevel::Info);
}

void FirebaseCrashService::LogLine(const std::string& tag, const std::string& key, const std::string& detail,
                                   LogLevel level) {
    auto logger = MainModule() ? MainModule()->Logger() : nullptr;
    // Tested before the text is built, so a level that is switched off costs no formatting.
    if (!logger || !Plinthar::GameServices::HasAny(logger->LogLevel(), level)) return;
    logger->Log("|[Crashlytics]:" + engine::Format("{0,-20} : {1} => {2}", tag, key, detail), level);
}

}  // namespace Corvelle::Analysis
