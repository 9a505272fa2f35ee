/*
 * Follows exceptions from where they are logged or lost to the handler's subscribers. Logged ones
 * arrive as Observed, and those of dropped tasks as Unobserved. Both are delivered when the main
 * thread is stepped, so the tests raise failures first, call Step() and then compare the recorded
 * list.
 */
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/threading/MainThreadContext.h"
#include "engine/core/Debug.h"
#include "engine/tasks/AggregateException.h"
#include "engine/tasks/Task.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/exceptions/ExceptionHandler.h"
#include "mediation/MediationFixture.h"

using namespace Tarnwick::Core;

namespace {

class ExceptionHandlerTest : public qmtest::MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        engine::Debug::SetEcho(false);
        ExceptionHandler::Install();
        // If the second call hooked in again, the lists below would show entries twice.
        ExceptionHandler::Install();  // once only
        ExceptionHandler::AddExceptionEvent([this](ExceptionType type, const std::string& condition, const std::string&) {
            seen.push_back((type == ExceptionType::Observed ? "O:" : "U:") + condition);
            onMain.push_back(Plinthar::GameServices::MainThreadContext::IsMainThread());
        });
    }
    void TearDown() override {
        // SetEcho is a global setting that outlives the fixture, so it is put back here.
        engine::Debug::SetEcho(true);
        MediationTest::TearDown();
    }
    // The failed task is dropped at once with nobody reading its exception, which is what makes it
    // unobserved.
    static void Lose(const std::exception_ptr& failure) { (void)engine::Task<>::FromException(failure); }

    std::vector<std::string> seen;
    std::vector<bool> onMain;
};

TEST_F(ExceptionHandlerTest, ImmediateRepeatsAreDroppedAndOthersEachDispatched) {
    // A, B, A, A gives A, B, A: a message is dropped only when it equals the one just before it.
    for (const char* message : {"A", "B", "A", "A"}) engine::Debug::LogException(std::runtime_error(message));
    engine::Debug::LogError("an error line");
    engine::Debug::LogWarning("a warning");
    EXPECT_TRUE(seen.empty() || onMain.front());
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"O:A", "O:B", "O:A"}));
}

TEST_F(ExceptionHandlerTest, EachInnerExceptionOfALostTaskIsOneDispatch) {
    std::vector<std::exception_ptr> three;
    for (const char* message : {"x", "y", "z"}) three.push_back(std::make_exception_ptr(std::runtime_error(message)));
    Lose(std::make_exception_ptr(engine::AggregateException(three)));
    // An exception that is not an aggregate gets the same aggregate prefix as the inner ones, as
    // "w" shows.
    Lose(std::make_exception_ptr(std::runtime_error("w")));
    Step();
    const std::string aggregate = "U:One or more errors occurred.******";
    EXPECT_EQ(seen, (std::vector<std::string>{aggregate + "x", aggregate + "y", aggregate + "z", aggregate + "w"}));
}

TEST_F(ExceptionHandlerTest, DispatchesFromOtherThreadsRunOnTheMainThread) {
    std::thread([] {
        engine::Debug::LogException(std::runtime_error("on a worker"));
        Lose(std::make_exception_ptr(std::runtime_error("lost on a worker")));
    }).join();
    // The worker has been joined, so both failures are already raised. The list is still empty
    // because delivery waits for the main thread's step.
    EXPECT_TRUE(seen.empty());
    Step();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(onMain, (std::vector<bool>{true, true}));
}

TEST_F(ExceptionHandlerTest, TheStartUpsSubscriberLogsOnlyUnobservedOnesAsABlock) {
    Mediation::Instance().SetDebugMode(true);
    // Called directly, without a dispatch. The single line expected below shows that the observed
    // one leaves nothing in the log.
    ExceptionHandler::LogCallback(ExceptionType::Observed, "seen", "");
    ExceptionHandler::LogCallback(ExceptionType::Unobserved, "lost", "at here");
    ASSERT_EQ(MediationLines().size(), 1u);
    EXPECT_EQ(MediationLines()[0],
              "Mediation::d ExceptionHandler::type=Unobserved↓↓↓\n**********condition**********\nlost\n"
              "**********condition**********\n\n**********stackTrace**********\nat here\n"
              "**********stackTrace**********\n\n\n");
}

}  // namespace
