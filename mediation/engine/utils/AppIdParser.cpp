/*
 * Packs the app ids of several targets into one text with "~" between entries, and picks a single
 * target's id back out of such a text. Both directions take the prefix from GetAppIdPrefix, so
 * what MergeAppIds writes, GetAppId can find again.
 */
#include "mediation/engine/utils/AppIdParser.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Utf8.h"
#include "mediation/engine/utils/Extensions.h"

namespace Tarnwick::Core {

std::optional<std::string> AppIdParser::GetAppId(Plugins2::Protocol::Target target, const std::string& originId) {
    if (engine::Utf8::Trim(originId).empty()) return std::nullopt;
    // The untrimmed text is tested, so " 123" is not taken as digits only and goes on to the entry
    // search.
    if (std::all_of(originId.begin(), originId.end(), [](char c) { return c >= '0' && c <= '9'; })) return originId;
    const auto entries = engine::Utf8::Split(originId, '~');
    const auto prefix = GetAppIdPrefix(target);
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&](const std::string& e) { return engine::Utf8::StartsWith(e, prefix); });
    // The ":" entry is tried only after the whole list, so its position is free: ":-9~i-4" gives
    // "4" for iOS and "9" for Android.
    if (found == entries.end()) {
        found = std::find_if(entries.begin(), entries.end(),
                             [](const std::string& e) { return engine::Utf8::StartsWith(e, PrefixDefaults); });
    }
    // An entry without text after its "-", such as "a-", gives an empty string rather than none.
    if (found == entries.end()) return std::nullopt;
    // The prefix and its "-".
    return found->size() > 2 ? found->substr(2) : std::string();
}

std::string AppIdParser::MergeAppIds(const std::vector<TargetAppId>& targetAppIds) {
    std::string merged;
    for (const auto& entry : targetAppIds) {
        if (Extensions::IsNullOrWhiteSpace(entry.AppId)) continue;
        // Tied to the text so far, not to the position, so a skipped first entry leaves no leading
        // "~".
        if (!merged.empty()) merged += "~";
        merged += GetAppIdPrefix(entry.Target) + "-" + entry.AppId;
    }
    return merged;
}

std::string AppIdParser::GetAppIdPrefix(Plugins2::Protocol::Target target) {
    switch (target) {
        case Plugins2::Protocol::Target::Android: return PrefixAndroid;
        case Plugins2::Protocol::Target::IOS: return PrefixIOS;
    }
    throw std::out_of_range("target: " + std::to_string(static_cast<int>(target)));
}

}  // namespace Tarnwick::Core
