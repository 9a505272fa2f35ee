/*
 * Checks how work, awaits and engine events reach the main thread. Tests advance frames by hand
 * with Step or Frames, so they can look at the state between a handover and the frame that
 * delivers it. Workers are joined before their results are checked, which leaves the frame as the
 * one thing still pending. The later tests cover the event host and the frame handlers, both
 * reached through a shared instance.
 */
#include <thread>

#include "support/runtime/RuntimeFixture.h"
#include "core/threading/AppEventHost.h"
#include "core/threading/CoroutineExtensions.h"
#include "core/threading/FrameContext.h"
#include "core/threading/MainThreadContext.h"
#include "core/threading/SyncContextAwaiter.h"
#include "core/threading/WaitUntilAWaiter.h"
#include "engine/scene/Scene.h"

using namespace Plinthar::GameServices;

namespace {

class MainThreadTest : public qmtest::RuntimeTest {};

TEST_F(MainThreadTest, PostRunsAtOnceOnTheMainThreadAndLaterFromAWorker) {
    bool ran = false;
    MainThreadContext::Post([&] { ran = true; });
    EXPECT_TRUE(ran);

    std::atomic<bool> workerRan{false};
    // Plain bools are enough for these two: join() orders the worker's writes before the reads
    // below.
    bool workerIsMain = true, threw = false;
    std::thread worker([&] {
        workerIsMain = MainThreadContext::IsMainThread();
        try {
            MainThreadContext::CheckMainThreadContext();
        } catch (const std::runtime_error&) {
            threw = true;
        }
        MainThreadContext::Post([&] { workerRan = MainThreadContext::IsMainThread(); });
        MainThreadContext::Post(nullptr);  // skipped when it comes up
    });
    worker.join();
    EXPECT_FALSE(workerIsMain);
    EXPECT_TRUE(threw);
    EXPECT_FALSE(workerRan);
    // The worker's closures run during this step, so the locals they capture by reference must
    // still be alive here. The null entry is queued behind the other one and must not upset the
    // frame.
    Step();
    EXPECT_TRUE(workerRan);
    EXPECT_NO_THROW(MainThreadContext::CheckMainThreadContext());
}

// The flag is written after the suspension point, so the caller's variable has to outlive the
// task.
engine::Task<int> HopToMain(bool* resumedOnMain) {
    co_await MainThreadContext::WaitForMainThread();
    *resumedOnMain = MainThreadContext::IsMainThread();
    co_return 1;
}

// No frame is stepped: on the main thread the await does not suspend, so the task is already
// complete when HopToMain returns.
TEST_F(MainThreadTest, AwaitingTheMainThreadOnItContinuesAtOnce) {
    bool onMain = false;
    auto task = HopToMain(&onMain);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(onMain);
}

// The shared pointer is taken by value so the coroutine frame keeps the operation alive while it
// is suspended on it.
engine::Task<int> AwaitValue(std::shared_ptr<CallbackOperation<int>> op, bool* resumedOnMain) {
    int v = co_await *op;
    *resumedOnMain = MainThreadContext::IsMainThread();
    co_return v;
}

TEST_F(MainThreadTest, CallbackOperationCompletedFromAWorkerResumesOnTheMainThread) {
    auto op = std::make_shared<CallbackOperation<int>>();
    bool onMain = false;
    auto task = AwaitValue(op, &onMain);
    std::thread worker([op] { op->NotifyCompleted(42); });
    worker.join();
    EXPECT_FALSE(task.IsCompleted()) << "the completion waits for the main thread";
    Step();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 42);
    EXPECT_TRUE(onMain);
}

// With a count of 3, two calls to Sync leave it open and the third completes it and runs the
// continuation once. A count of 0 is complete from construction, needing no Sync.
TEST_F(MainThreadTest, CountOperationCompletesOnTheLastSync) {
    auto count = std::make_shared<CountOperation>(3);
    int continued = 0;
    count->OnCompleted([&] { ++continued; });
    count->Sync();
    count->Sync();
    EXPECT_FALSE(count->IsCompleted());
    count->Sync();
    EXPECT_TRUE(count->IsCompleted());
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(CountOperation(0).IsCompleted());
}

// The order of calls matters: a result asked for too early throws, and so does a continuation
// added too late, whereas Listen accepts a late callback and runs it at once. A failure passed to
// NotifyCompleted is kept and thrown from GetResult.
TEST_F(MainThreadTest, AwaiterMisuseIsRefusedWithItsMessages) {
    auto op = std::make_shared<CallbackOperation<>>();
    try {
        op->GetResult();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Can not call [GetResult] method before completed.");
    }
    op->Callback();
    try {
        op->OnCompleted([] {});
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Method [OnCompleted] Called after completed in class CoroutineAwaiter.");
    }
    bool listened = false;
    op->Listen([&] { listened = true; });
    EXPECT_TRUE(listened);
    auto failed = std::make_shared<CallbackOperation<>>();
    failed->NotifyCompleted(std::make_exception_ptr(std::runtime_error("lost")));
    EXPECT_THROW(failed->GetResult(), std::runtime_error);
}

TEST_F(MainThreadTest, EngineWaitsBecomeAwaitable) {
    auto wait = CoroutineExtensions::GetAwaiter(0.05);
    bool flag = false;
    auto until = WaitUntilExtension::GetAwaiter([&] { return flag; });
    Frames(2);
    EXPECT_FALSE(wait->IsCompleted());
    EXPECT_FALSE(until->IsCompleted());
    // The predicate reads flag by reference, so the change is seen on a later frame. Three frames
    // of 0.05 add up to 0.15, past the 0.05 being waited for.
    flag = true;
    Frames(3, 0.05);
    EXPECT_TRUE(wait->IsCompleted());
    EXPECT_TRUE(until->IsCompleted());
    EXPECT_NO_THROW(until->GetResult());
}

TEST_F(MainThreadTest, WaitForMonoFirstStartedSharesOneTaskUntilTheFirstFrame) {
    auto first = InitializerUtils::WaitForMonoFirstStarted();
    auto second = InitializerUtils::WaitForMonoFirstStarted();
    EXPECT_FALSE(first.IsCompleted());
    Step();
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_TRUE(second.IsCompleted()) << "the same task";
    EXPECT_TRUE(first.Result());
    EXPECT_TRUE(InitializerUtils::IsMonoStarted());
    EXPECT_TRUE(InitializerUtils::WaitForMonoFirstStarted().IsCompleted());
}

TEST_F(MainThreadTest, AppEventHostRelaysTheAppEventsAndStaysSingle) {
    auto* host = AppEventHost::Instance();
    int starts = 0;
    std::vector<std::string> events;
    host->OnStartEvent.Add([&] { ++starts; });
    host->OnApplicationPauseEvent.Add([&](bool p) { events.push_back(p ? "pause" : "resume"); });
    host->OnApplicationFocusEvent.Add([&](bool f) { events.push_back(f ? "focus" : "blur"); });
    host->OnApplicationQuitEvent.Add([&] { events.push_back("quit"); });
    EXPECT_FALSE(host->IsStarted());
    Frames(2);
    EXPECT_TRUE(host->IsStarted());
    EXPECT_EQ(starts, 1);
    // No frame runs between these sends and the check, so the relay has to deliver within each
    // call and in order.
    P().SendPause(true);
    P().SendFocus(false);
    P().SendQuit();
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "blur", "quit"}));

    // A second one, placed by hand, removes itself.
    auto* other = engine::GameObject::Create("Other");
    other->AddComponent<AppEventHost>();
    EXPECT_EQ(engine::Scene::Instance().FindObjectsOfType<AppEventHost>(true).size(), 1u);
    EXPECT_EQ(AppEventHost::Instance(), host);
}

TEST_F(MainThreadTest, FrameHandlersLiveOnOneComponentThatGoesWithTheLast) {
    auto& frames = static_cast<FrameContextImpl&>(FrameContext::Instance());
    int a = 0, b = 0;
    auto ha = frames.AddUpdateHandler([&] { ++a; });
    auto hb = frames.AddUpdateHandler([&] { ++b; });
    ASSERT_NE(frames.Component(), nullptr);
    EXPECT_EQ(frames.Component()->ObserverCount(), 2);
    Frames(2);
    EXPECT_EQ(a, 2);
    // Both handlers have counted two frames; after this removal the next frame raises b alone, to
    // 3.
    frames.RemoveUpdateHandler(ha);
    Step();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    frames.RemoveUpdateHandler(hb);
    EXPECT_EQ(frames.Component(), nullptr);
    // Component() is null as soon as the last handler goes; the scene is searched after one more
    // frame.
    Step();
    EXPECT_EQ(engine::Scene::Instance().FindObjectOfType<FrameComponent>(true), nullptr);

    // A first-frame handler after the first frame runs at once.
    bool ran = false;
    frames.AddFirstFrameHandler([&] { ran = true; });
    EXPECT_TRUE(ran);
    auto* child = engine::GameObject::Create("Child");
    frames.AttachChild(child);
    frames.AttachChild(nullptr);
    EXPECT_EQ(child->Parent(), AppEventHost::Instance()->GetGameObject());
}

}  // namespace
