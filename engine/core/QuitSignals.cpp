#include "engine/core/QuitSignals.h"

#include <atomic>
#include <csignal>

namespace engine {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Lock-free, so the handler may touch it.
std::atomic<bool> received{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void NoteQuitSignal(int) { received.store(true, std::memory_order_relaxed); }

}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = NoteQuitSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking wait ends early and the loop looks sooner.
    action.sa_flags = 0;
    for (int signal : kSignals) ::sigaction(signal, &action, nullptr);
}

void QuitSignals::Uninstall() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals) ::sigaction(signal, &action, nullptr);
    received.store(false, std::memory_order_relaxed);
}

bool QuitSignals::Received() { return received.load(std::memory_order_relaxed); }

}  // namespace engine
