/*
 * Routes clipboard text to the connected backend, or to a string kept here, under one mutex.
 * Backend functions are copied under the lock and called after its release, so one that calls back
 * into Clipboard does not deadlock.
 */
#include "engine/input/Clipboard.h"

#include <mutex>

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    Clipboard::Backend backend;
    std::string text;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

std::string Clipboard::GetText() {
    std::function<std::string()> get;
    {
        std::lock_guard lock(S().mutex);
        if (!S().backend.get) return S().text;
        get = S().backend.get;
    }
    return get();
}

void Clipboard::SetText(std::string_view text) {
    std::function<void(const std::string&)> set;
    {
        std::lock_guard lock(S().mutex);
        // Kept even when a backend takes the text, so it is still there after Disconnect.
        S().text = std::string(text);
        if (!S().backend.set) return;
        set = S().backend.set;
    }
    set(std::string(text));
}

void Clipboard::Connect(Backend backend) {
    std::lock_guard lock(S().mutex);
    S().backend = std::move(backend);
}

void Clipboard::Disconnect() { Connect({}); }

}  // namespace engine
