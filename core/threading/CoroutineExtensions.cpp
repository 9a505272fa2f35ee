#include "core/threading/CoroutineExtensions.h"

#include "core/threading/WaitUntilAWaiter.h"
#include "engine/tasks/Waits.h"

namespace Plinthar::GameServices {

void detail::StartOnMainThread(std::function<void()> start) {
    if (MainThreadContext::IsMainThread()) {
        start();
    } else {
        MainThreadContext::Post(std::move(start));
    }
}

std::shared_ptr<CoroutineAwaiter<>> CoroutineExtensions::GetAwaiter(double seconds) {
    return GetVoidAwaiter([seconds] { return engine::WaitForSeconds(seconds); });
}

std::shared_ptr<CoroutineAwaiter<>> CoroutineExtensions::GetAwaiter(std::function<bool()> predicate) {
    return GetVoidAwaiter([predicate = std::move(predicate)] { return engine::WaitUntil(predicate); });
}

std::shared_ptr<CoroutineAwaiter<>> CoroutineExtensions::GetVoidAwaiter(std::function<engine::Task<>()> instruction) {
    return detail::AwaitInstruction<CoroutineAwaiter<>>(std::move(instruction));
}

std::shared_ptr<WaitUntilAWaiter> WaitUntilExtension::GetAwaiter(std::function<bool()> predicate) {
    return GetVoidAwaiter([predicate = std::move(predicate)] { return engine::WaitUntil(predicate); });
}

std::shared_ptr<WaitUntilAWaiter> WaitUntilExtension::GetVoidAwaiter(std::function<engine::Task<>()> instruction) {
    return detail::AwaitInstruction<WaitUntilAWaiter>(std::move(instruction));
}

}  // namespace Plinthar::GameServices
