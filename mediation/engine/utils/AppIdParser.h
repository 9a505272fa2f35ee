#pragma once
#include <optional>
#include <string>
#include <vector>

#include "mediation/bridge/protocol/Target.h"
#include "mediation/engine/models/TargetAppId.h"

namespace Tarnwick::Core {

// App ids written for several targets at once: "a-123~i-456", an entry per
// target ("a" Android, "i" iOS), ":" for every other one; an id of digits
// only serves every target.
class AppIdParser {
public:
    static constexpr const char* PrefixAndroid = "a";
    static constexpr const char* PrefixIOS = "i";
    static constexpr const char* PrefixWindows = "w";
    static constexpr const char* PrefixMacOs = "m";
    static constexpr const char* PrefixDefaults = ":";
    static constexpr const char* PrefixEditor = "e";

    // The target's id; none when the id is blank or has no entry for it.
    static std::optional<std::string> GetAppId(Plugins2::Protocol::Target target, const std::string& originId);
    // The entries with an id, joined in list order.
    static std::string MergeAppIds(const std::vector<TargetAppId>& targetAppIds);
    // "a" or "i"; another target is std::out_of_range.
    static std::string GetAppIdPrefix(Plugins2::Protocol::Target target);
};

}  // namespace Tarnwick::Core
