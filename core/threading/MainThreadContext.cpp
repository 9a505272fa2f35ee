#include "core/threading/MainThreadContext.h"

#include <atomic>
#include <mutex>
#include <stdexcept>

namespace Plinthar::GameServices {
namespace {

std::once_flag gInstalled;
std::atomic<int> gThreadId{-1};
std::atomic<engine::SynchronizationContext*> gContext{nullptr};
std::atomic<int> gNextThreadId{1};

}  // namespace

void MainThreadAwaiter::OnCompleted(std::function<void()> continuation) const {
    if (!context_) throw std::logic_error("MainThreadContext is not installed; nothing can be posted to the main thread.");
    context_->Post(std::move(continuation));
}

int MainThreadContext::CurrentThreadId() {
    thread_local int id = gNextThreadId.fetch_add(1);
    return id;
}

void MainThreadContext::Install() {
    std::call_once(gInstalled, [] {
        gContext = engine::SynchronizationContext::Current();
        gThreadId = CurrentThreadId();
    });
}

bool MainThreadContext::IsMainThread() { return CurrentThreadId() == gThreadId.load(); }

void MainThreadContext::Post(std::function<void()> action) {
    auto* context = gContext.load();
    if (!context) throw std::logic_error("MainThreadContext is not installed; nothing can be posted to the main thread.");
    if (engine::SynchronizationContext::Current() == context) {
        if (action) action();
        return;
    }
    context->Post([action = std::move(action)] {
        if (action) action();
    });
}

MainThreadAwaiter MainThreadContext::WaitForMainThread() { return MainThreadAwaiter(gContext.load()); }

void MainThreadContext::CheckMainThreadContext() {
    if (engine::SynchronizationContext::Current() != gContext.load() || !gContext.load()) {
        throw std::runtime_error("The current code does not execute on the main thread.");
    }
}

engine::SynchronizationContext* MainThreadContext::Context() { return gContext.load(); }

int MainThreadContext::ThreadId() { return gThreadId.load(); }

}  // namespace Plinthar::GameServices
