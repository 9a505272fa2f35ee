#pragma once
#include <exception>
#include <functional>
#include <memory>

#include "core/threading/CoroutineAwaiter.h"
#include "core/threading/MainThreadContext.h"
#include "engine/tasks/Task.h"

namespace Plinthar::GameServices {

namespace detail {

// Runs `start` on the main thread: now when already there, else posted.
void StartOnMainThread(std::function<void()> start);

// Starts `instruction` on the main thread and completes `awaiter` when the
// wait it began ends.
template <typename Awaiter>
std::shared_ptr<Awaiter> AwaitInstruction(std::function<engine::Task<>()> instruction) {
    auto awaiter = std::make_shared<Awaiter>();
    StartOnMainThread([awaiter, instruction = std::move(instruction)] {
        engine::Task<> wait;
        try {
            wait = instruction();
        } catch (...) {
            awaiter->NotifyCompleted(std::current_exception());
            return;
        }
        wait.OnCompleted([awaiter, wait] { awaiter->NotifyCompleted(wait.Exception()); });
    });
    return awaiter;
}

}  // namespace detail

// Engine waits, loads and routines as awaitables; each resumes its awaiter
// on the main thread after the wait has ended.
class CoroutineExtensions {
public:
    // A wait of `seconds` of scaled game time.
    static std::shared_ptr<CoroutineAwaiter<>> GetAwaiter(double seconds);
    // A wait until `predicate` holds, polled once a frame.
    static std::shared_ptr<CoroutineAwaiter<>> GetAwaiter(std::function<bool()> predicate);
    // Any engine wait.
    static std::shared_ptr<CoroutineAwaiter<>> GetVoidAwaiter(std::function<engine::Task<>()> instruction);

    // A load or routine started by `routine`, yielding its result.
    template <typename T>
    static std::shared_ptr<CoroutineAwaiter<T>> GetAwaiter(std::function<engine::Task<T>()> routine) {
        auto awaiter = std::make_shared<CoroutineAwaiter<T>>();
        detail::StartOnMainThread([awaiter, routine = std::move(routine)] {
            engine::Task<T> running;
            try {
                running = routine();
            } catch (...) {
                awaiter->NotifyCompleted(T{}, std::current_exception());
                return;
            }
            running.OnCompleted([awaiter, running] {
                if (auto e = running.Exception()) {
                    awaiter->NotifyCompleted(T{}, e);
                } else {
                    awaiter->NotifyCompleted(running.Result());
                }
            });
        });
        return awaiter;
    }
};

}  // namespace Plinthar::GameServices
