/*
 * Passes the game's calls on to DebugBoxToolKit and LogCache, with one gate in front of those that
 * show or record something. Alert, Message, Run and switching the cache on ask Allowed first,
 * while collapsing, closing, stopping and switching the cache off skip it, so an open box can
 * still be put away once the predicate says no. The predicate is asked anew on every gated call
 * and its answer is not kept.
 */
#include "debugbox/DebugBox.h"

#include <utility>

#include "debugbox/DebugController.h"
#include "debugbox/LogCache.h"
#include "engine/core/Debug.h"

namespace Pryglass {
namespace {

// Held in a function so that it exists on first use, even when SetAvailability runs during another
// file's static initialisation.
std::function<bool()>& Availability() {
    static std::function<bool()> available;
    return available;
}

}  // namespace

void DebugBox::SetAvailability(std::function<bool()> available) { Availability() = std::move(available); }

bool DebugBox::Allowed(const char* operation) {
    const auto& available = Availability();
    if (!available || available()) return true;
    engine::Debug::Log(std::string("[Pryglass] ") + operation + " refused: the debug box is off in a store build");
    return false;
}

void DebugBox::Alert(const std::string& message, MessageType type) {
    if (!Allowed("Alert")) return;
    DebugBoxToolKit::Alert(message, type);
}

void DebugBox::Message(std::shared_ptr<MessageSlice> msg) {
    if (!Allowed("Message")) return;
    DebugBoxToolKit::Message(std::move(msg));
}

void DebugBox::Run() { Run({0, 0}); }

void DebugBox::Run(engine::Vector2 position) {
    if (!Allowed("Run")) return;
    DebugBoxToolKit::Run(position);
}

void DebugBox::Back() {
    if (auto* box = DebugBoxToolKit::Debugger()) box->ShrinkPanel();
}

void DebugBox::BackDebugWindow() { Back(); }

void DebugBox::CloseDebugWindow() { DebugBoxToolKit::DestroyBox(); }

void DebugBox::OnDestroy() { DebugBoxToolKit::Forget(nullptr); }

void DebugBox::Stop() { DebugBoxToolKit::CloseAll(); }

bool DebugBox::IsRunning() { return DebugBoxToolKit::Debugger() != nullptr; }

void DebugBox::SetLogCache(bool enable, int maxCacheSize) {
    // A refusal returns before the size is touched. When switching off is asked for, the new size
    // is still stored.
    if (enable && !Allowed("SetLogCache")) return;
    Box::LogCache::SetIsEnable(enable);
    Box::LogCache::SetMaxCacheSize(maxCacheSize);
    if (enable) {
        Box::LogCache::Start();
    } else {
        Box::LogCache::Stop();
    }
}

}  // namespace Pryglass
