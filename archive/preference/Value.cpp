/*
 * Turns a preference value into display text by visiting whichever alternative the variant holds.
 */
#include "archive/preference/Value.h"

#include <type_traits>

#include "engine/core/Number.h"

namespace Plinthar::Archive {

std::string ToText(const PreferenceData& data) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, ByteArray>) {
                // Only the size is shown: three bytes give byte[3], an empty array byte[0], an
                // absent one null.
                return v ? "byte[" + std::to_string(v->size()) + "]" : "null";
            } else {
                return engine::ToString(v);
            }
        },
        data);
}

}  // namespace Plinthar::Archive
