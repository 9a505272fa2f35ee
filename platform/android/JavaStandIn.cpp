#include "platform/android/JavaStandIn.h"

namespace platform::android {

void JavaStandIn::SetField(const std::string& name, JavaValue value) {
    std::lock_guard lock(fieldsMutex_);
    fields_.insert_or_assign(name, std::move(value));
}

std::optional<JavaValue> JavaStandIn::GetField(std::string_view name) const {
    std::lock_guard lock(fieldsMutex_);
    auto it = fields_.find(name);
    if (it == fields_.end()) return std::nullopt;
    return it->second;
}

}  // namespace platform::android
