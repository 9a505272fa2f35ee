#include "debugbox/DebugInjectorAttribute.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace Pryglass::Annotation {
namespace {

struct Mark {
    std::type_index type;
    DebugInjectorAttribute::Factory factory;
};

// Filled at start-up on the main thread, read by the box's scan on a worker.
std::mutex gMutex;
std::vector<Mark> gMarks;

}  // namespace

void DebugInjectorAttribute::Add(std::type_index type, Factory factory) {
    std::lock_guard lock(gMutex);
    if (std::none_of(gMarks.begin(), gMarks.end(), [&](const Mark& m) { return m.type == type; })) {
        gMarks.push_back({type, std::move(factory)});
    }
}

bool DebugInjectorAttribute::Contains(std::type_index type) {
    std::lock_guard lock(gMutex);
    return std::any_of(gMarks.begin(), gMarks.end(), [&](const Mark& m) { return m.type == type; });
}

std::vector<std::unique_ptr<Box::IUIDebugPanel>> DebugInjectorAttribute::CreatePanels() {
    std::vector<Factory> factories;
    {
        std::lock_guard lock(gMutex);
        for (const auto& m : gMarks) factories.push_back(m.factory);
    }
    std::vector<std::unique_ptr<Box::IUIDebugPanel>> panels;
    for (const auto& make : factories) panels.push_back(make());
    return panels;
}

void DebugInjectorAttribute::Reset() {
    std::lock_guard lock(gMutex);
    gMarks.clear();
}

}  // namespace Pryglass::Annotation
