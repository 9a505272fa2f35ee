/*
 * Checks that pool jobs run on worker threads and report back in two ways: Wait blocks until the
 * job itself has finished, while the job's Task completes only when the main thread drains its
 * queue in Step. The tests call Step after waiting, so that queued completions are delivered
 * before they end.
 */
#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/SynchronizationContext.h"
#include "engine/tasks/ThreadPool.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

class ThreadPoolTest : public qmtest::PlayerTest {};

// The job is taken by value, so the suspended coroutine holds its own handle. The flag is a plain
// pointer and must stay valid until the coroutine has resumed.
Task<int> Doubled(PoolJob<int> job, bool* resumedOnMain) {
    int value = co_await job;
    *resumedOnMain = MainThreadDispatcher::Instance().IsMainThread();
    co_return value * 2;
}

TEST_F(ThreadPoolTest, AJobsTaskCompletesInTheMainThreadsDrainWhileWaitNeedsNoMainThread) {
    auto job = ThreadPool::Instance().Run([] { return 21; });
    bool onMain = false;
    auto doubled = Doubled(job, &onMain);

    // The main thread blocks here without draining, and still learns the result.
    EXPECT_EQ(job.Wait(), 21);
    EXPECT_TRUE(job.IsDone());
    EXPECT_FALSE(job.GetTask().IsCompleted()) << "a task completes only in the drain";
    EXPECT_FALSE(doubled.IsCompleted());

    Step();
    ASSERT_TRUE(doubled.IsCompleted());
    EXPECT_EQ(doubled.Result(), 42);
    EXPECT_TRUE(onMain);
}

TEST_F(ThreadPoolTest, AFailureReachesTheWaitAndTheTask) {
    // The return type is spelled out because a body that only throws would otherwise be deduced as
    // void.
    auto job = ThreadPool::Instance().Run([]() -> int { throw std::runtime_error("disk gone"); });
    try {
        job.Wait();
        ADD_FAILURE() << "Wait should rethrow";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "disk gone");
    }
    Step();
    // The same failure is delivered twice: rethrowing it from Wait does not use it up for the
    // task.
    ASSERT_TRUE(job.GetTask().IsFaulted());
    EXPECT_THROW(job.GetTask().Result(), std::runtime_error);

    auto done = ThreadPool::Instance().Run([] {});
    done.Wait();
    Step();
    EXPECT_TRUE(done.GetTask().IsCompletedSuccessfully());
}

TEST_F(ThreadPoolTest, WorkersAreNeverTakenForTheMainThread) {
    // The condition is evaluated on the worker, and only its result is checked on the main thread.
    auto job = ThreadPool::Instance().Run([] {
        return SynchronizationContext::Current() == nullptr && !MainThreadDispatcher::Instance().IsMainThread();
    });
    EXPECT_TRUE(job.Wait());
    Step();
}

TEST_F(ThreadPoolTest, FinishedJobsAreDoneAtOnce) {
    auto value = PoolJob<int>::FromResult(7);
    EXPECT_TRUE(value.IsDone());
    EXPECT_EQ(value.Wait(), 7);
    // The result is there without a Step, unlike that of a job started with Run.
    EXPECT_EQ(value.GetTask().Result(), 7);
    auto nothing = PoolJob<void>::Completed();
    EXPECT_TRUE(nothing.GetTask().IsCompletedSuccessfully());
}

TEST_F(ThreadPoolTest, DestroyingAPoolRunsTheJobsStillQueued) {
    std::atomic<int> ran{0};
    std::promise<void> gate;
    auto opened = gate.get_future().share();
    std::vector<PoolJob<void>> jobs;
    {
        ThreadPool pool(1);
        // This job keeps the only worker busy, so the ten that follow are certain to be still
        // queued at the check.
        jobs.push_back(pool.Run([opened] { opened.wait(); }));
        for (int i = 0; i < 10; ++i) jobs.push_back(pool.Run([&ran] { ++ran; }));
        EXPECT_EQ(ran.load(), 0) << "the one worker is held at the gate";
        // The gate must open before the pool goes out of scope, or its destructor would wait for a
        // worker that never returns.
        gate.set_value();
    }
    EXPECT_EQ(ran.load(), 10);
    // The handles outlive the pool and still report their state.
    for (auto& job : jobs) EXPECT_TRUE(job.IsDone());
    Step();
}

}  // namespace
