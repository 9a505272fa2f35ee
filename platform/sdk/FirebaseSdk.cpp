/*
 * Answers a dependency check with the scripted status one frame later and counts the checks and
 * fixes begun. The status is read before the wait, so one set in the meantime reaches only later
 * checks.
 */
#include "platform/sdk/FirebaseSdk.h"

#include <atomic>

#include "engine/tasks/Waits.h"

namespace platform::sdk {
namespace {

std::atomic<int> gStatus{0};
std::atomic<int> gChecks{0};
std::atomic<int> gFixes{0};

}  // namespace

engine::Task<int> FirebaseSdk::CheckDependenciesAsync() {
    ++gChecks;
    int status = gStatus;
    co_await engine::NextFrame();
    co_return status;
}

engine::Task<> FirebaseSdk::FixDependenciesAsync() {
    ++gFixes;
    co_await engine::NextFrame();
}

void FirebaseSdk::SetDependencyStatus(int status) { gStatus = status; }
int FirebaseSdk::CheckCount() { return gChecks; }
int FirebaseSdk::FixCount() { return gFixes; }

void FirebaseSdk::Reset() {
    gStatus = 0;
    gChecks = 0;
    gFixes = 0;
}

}  // namespace platform::sdk
