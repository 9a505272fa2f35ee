#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/EventParameter.h"

namespace Corvelle::Analysis {

// The analytics back-end's naming rules, checked in debug packages only
// (a release package sends everything unchanged). A broken rule throws
// std::invalid_argument with its message; lengths are UTF-16 units.
class EventUtility {
public:
    static constexpr const char* Marker = "<color=#FF0000>!!!此异常必须处理!!!</color>：";

    static void CheckEvent(const std::string& eventName, const std::vector<EventParameter>& parameters);
    static void CheckUserProperty(const std::string& propertyName, const std::optional<std::string>& propertyValue);
    static void CheckEventName(const std::string& name);
    static void CheckEventParameterKey(const std::string& parameterKey);
    static void CheckUserPropertyKey(const std::string& key);

    // "^[a-zA-Z]\w*$", \w being Unicode letters, decimal digits and
    // connector punctuation.
    static bool MatchesNamePattern(const std::string& name);
    static bool IsDebugPackage();
    // Reads the package kind again (tests).
    static void Reload();

    static const std::vector<std::string>& ReversedNameForEventKey();
    static const std::vector<std::string>& ReversedNameForUserPropertyKey();
    static const std::vector<std::string>& ReversedPrefix();
};

}  // namespace Corvelle::Analysis
