/*
 * Clears the process-wide state of the package runtime before and after a test, so that what one
 * test registers or stores does not carry into the next. Set-up puts the base fixture first, then
 * the resets, then the app identifier, data folder and main-thread context; the values come last
 * because AppInfo is itself among the things reset. A separate helper filters captured log lines.
 */
#include "support/runtime/RuntimeFixture.h"

#include "core/corvelle/FirebaseUtil.h"
#include "core/environment/AppRuntime.h"
#include "core/io/LoggerObjects.h"
#include "core/logging/GameServiceLogger.h"
#include "core/logging/LogUtils.h"
#include "core/notifications/NotificationsModule.h"
#include "core/runtime/GameContext.h"
#include "core/runtime/TypeRegistry.h"
#include "core/settings/SettingStore.h"
#include "core/threading/FrameContext.h"
#include "core/threading/MainThreadContext.h"
#include "debugbox/DebugBox.h"
#include "debugbox/DebugBoxToolKit.h"
#include "debugbox/LogCache.h"
#include "engine/core/AppInfo.h"
#include "platform/android/AndroidBridge.h"
#include "platform/sdk/FirebaseSdk.h"

namespace qmtest {
namespace {

void ResetRuntime() {
    using namespace Plinthar::GameServices;
    GameContext::Reset();
    SettingStore::Clear();
    TypeRegistry::Reset();
    LogUtils::Reset();
    GameServiceLogger::Reset();
    Plinthar::IO::LoggerObjects::Reset();
    AppRuntime::Reset();
    InitializerUtils::Reset();
    Corvelle::Core::FirebaseUtil::Reset();
    // A value set by hand, not a reset: each test begins as a first opening.
    Corvelle::Notifications::NotificationsModule::SetIsFirstOpened(true);
    platform::sdk::FirebaseSdk::Reset();
    platform::android::AndroidBridge::Reset();
    Pryglass::DebugBoxToolKit::Reset();
    Pryglass::DebugBox::SetAvailability(nullptr);
    Pryglass::Box::LogCache::Reset();
    engine::AppInfo::Reset();
}

}  // namespace

void RuntimeTest::SetUp() {
    PlayerTest::SetUp();
    ResetRuntime();
    engine::AppInfo::SetIdentifier("com.quillmarsh.wordsearch.inner");
    engine::AppInfo::SetPersistentDataPath(data_.Str());
    Plinthar::GameServices::MainThreadContext::Install();
}

// The base fixture is torn down first, while the runtime state is still in place.
void RuntimeTest::TearDown() {
    PlayerTest::TearDown();
    ResetRuntime();
}

// Matching is case-sensitive, and an empty fragment matches every line.
std::vector<std::string> LinesWith(const LogCapture& capture, const std::string& fragment) {
    std::vector<std::string> out;
    for (const auto& line : capture.Lines()) {
        if (line.text.find(fragment) != std::string::npos) out.push_back(line.text);
    }
    return out;
}

}  // namespace qmtest
