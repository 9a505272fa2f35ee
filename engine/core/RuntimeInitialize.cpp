/*
 * Keeps one list of callbacks per start-up moment and runs the lists in order, with a counter that
 * marks how far the start has come. Register only stores; RunAll moves the counter forward, and
 * only Reset takes it back, so a second RunAll finds nothing to do.
 */
#include "engine/core/RuntimeInitialize.h"

#include <array>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// The index into hooks is the numeric value of the load type, so the enum's values must stay 0 to
// 2 in running order.
struct State {
    std::array<std::vector<std::function<void()>>, 3> hooks;
    int next = 0;  // the first moment not run yet
};

State& S() {
    static State s;
    return s;
}

}  // namespace

const char* ToString(RuntimeInitializeLoadType type) {
    switch (type) {
        case RuntimeInitializeLoadType::AfterAssembliesLoaded: return "AfterAssembliesLoaded";
        case RuntimeInitializeLoadType::BeforeSplashScreen: return "BeforeSplashScreen";
        case RuntimeInitializeLoadType::BeforeSceneLoad: return "BeforeSceneLoad";
    }
    return "Unknown";
}

// An empty function is dropped. A hook for a moment already begun is stored but will not run.
void RuntimeInitialize::Register(RuntimeInitializeLoadType type, std::function<void()> hook) {
    if (hook) S().hooks[static_cast<std::size_t>(type)].push_back(std::move(hook));
}

void RuntimeInitialize::RunAll() {
    auto& s = S();
    while (s.next < static_cast<int>(s.hooks.size())) {
        // Taken first: a hook that registers another for the same moment
        // does not run it now.
        auto hooks = s.hooks[static_cast<std::size_t>(s.next)];
        // Advanced before the hooks run, so a nested RunAll goes on to the next moment instead of
        // repeating this one. HasRun is therefore already true inside the last moment's hooks.
        ++s.next;
        for (auto& hook : hooks) {
            try {
                hook();
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    }
}

bool RuntimeInitialize::HasRun() { return S().next >= static_cast<int>(S().hooks.size()); }

void RuntimeInitialize::Reset() {
    for (auto& list : S().hooks) list.clear();
    S().next = 0;
}

}  // namespace engine
