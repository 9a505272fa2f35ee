#include "debugbox/DebugBox.h"

#include <utility>

#include "debugbox/LogCache.h"
#include "debugbox/OptionsPanel.h"

namespace Pryglass {

void DebugBox::Alert(const std::string& message, MessageType type) { DebugBoxToolKit::Alert(message, type); }

void DebugBox::Message(std::shared_ptr<MessageSlice> msg) { DebugBoxToolKit::Message(std::move(msg)); }

void DebugBox::Run() {
    DebugBoxToolKit::ShowShrink(true, [] {
        if (!DebugBoxToolKit::Windows().empty()) {
            CloseDebugWindow();
        } else {
            OpenUIPanel<OptionsPanel>();
        }
    });
}

void DebugBox::Stop() {
    CloseDebugWindow();
    DebugBoxToolKit::ShowShrink(false);
}

bool DebugBox::IsRunning() { return DebugBoxToolKit::Shrink() != nullptr; }

void DebugBox::CloseDebugWindow() {
    while (!DebugBoxToolKit::Windows().empty()) DebugBoxToolKit::CloseWindow(DebugBoxToolKit::Windows().back().get());
}

void DebugBox::SetLogCache(bool enable, int maxCacheSize) {
    Box::LogCache::SetIsEnable(enable);
    Box::LogCache::SetMaxCacheSize(maxCacheSize);
    if (enable) {
        Box::LogCache::Start();
    } else {
        Box::LogCache::Stop();
    }
}

}  // namespace Pryglass
