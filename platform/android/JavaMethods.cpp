#include "platform/android/JavaMethods.h"

namespace platform::android {

const JavaMethods::Overload* JavaMethods::Find(std::string_view name, const JavaArgs& args,
                                               std::string_view returns) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    for (const auto& o : it->second) {
        if (o.accepts && !o.accepts(args)) continue;
        if (!o.returns.empty() && !returns.empty() && o.returns != returns) continue;
        return &o;
    }
    return nullptr;
}

}  // namespace platform::android
