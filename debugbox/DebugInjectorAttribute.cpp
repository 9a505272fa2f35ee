/*
 * Keeps the list of marked page types with their factories and makes fresh pages from it on
 * request. Register in the header ends in Add, and both Create calls share one template that
 * differs only in the factory it picks. One mutex guards the list, since marking and creating may
 * happen on different threads.
 */
#include "debugbox/DebugInjectorAttribute.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace Pryglass::Annotation {
namespace {

struct Mark {
    std::type_index type;
    DebugInjectorAttribute::Factory factory;              // none for an immediate-mode page
    DebugInjectorAttribute::LegacyFactory legacyFactory;  // none for a panel-based page
};

// Filled at start-up on the main thread, read by the box's scan on a worker.
std::mutex gMutex;
std::vector<Mark> gMarks;

template <typename Panel, typename Pick>
std::vector<std::unique_ptr<Panel>> Create(Pick pick) {
    // The factories are copied under the lock and run after it is released. A page's constructor
    // may therefore use the list itself without deadlocking on the non-recursive mutex.
    std::vector<std::function<std::unique_ptr<Panel>()>> factories;
    {
        std::lock_guard lock(gMutex);
        for (const auto& m : gMarks) {
            // An empty std::function tests false, which skips marks of the other kind.
            if (const auto& make = pick(m)) factories.push_back(make);
        }
    }
    std::vector<std::unique_ptr<Panel>> panels;
    for (const auto& make : factories) panels.push_back(make());
    return panels;
}

}  // namespace

void DebugInjectorAttribute::Add(std::type_index type, Factory factory, LegacyFactory legacyFactory) {
    std::lock_guard lock(gMutex);
    // The first mark of a type wins and keeps its place in the order.
    if (std::none_of(gMarks.begin(), gMarks.end(), [&](const Mark& m) { return m.type == type; })) {
        gMarks.push_back({type, std::move(factory), std::move(legacyFactory)});
    }
}

bool DebugInjectorAttribute::Contains(std::type_index type) {
    std::lock_guard lock(gMutex);
    return std::any_of(gMarks.begin(), gMarks.end(), [&](const Mark& m) { return m.type == type; });
}

std::vector<std::unique_ptr<Box::IUIDebugPanel>> DebugInjectorAttribute::CreatePanels() {
    // The spelled-out return type hands back a reference; a deduced one would copy the
    // std::function for every mark.
    return Create<Box::IUIDebugPanel>([](const Mark& m) -> const Factory& { return m.factory; });
}

std::vector<std::unique_ptr<Box::IDebugPanel>> DebugInjectorAttribute::CreateLegacyPanels() {
    return Create<Box::IDebugPanel>([](const Mark& m) -> const LegacyFactory& { return m.legacyFactory; });
}

void DebugInjectorAttribute::Reset() {
    std::lock_guard lock(gMutex);
    gMarks.clear();
}

}  // namespace Pryglass::Annotation
