#include "debugbox/DebugBox.h"

#include <utility>

#include "debugbox/LogCache.h"

namespace Pryglass {

void DebugBox::Alert(const std::string& message, MessageType type) { DebugBoxToolKit::Alert(message, type); }

void DebugBox::Message(std::shared_ptr<MessageSlice> msg) { DebugBoxToolKit::Message(std::move(msg)); }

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
