#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Record.h"

namespace Corvelle::RemoteConfig {
class IRemoteConfig;
}

namespace Corvelle::Analysis {

class IAnalysis;

// One traffic-source rule: the event sent when the campaign contains the text.
struct UserTrafficSource {
    std::string event_name;
    std::string event_condition;

    QM_FIELDS(UserTrafficSource, event_name, event_condition)
};

struct UserTrafficSourceCondition {
    std::vector<UserTrafficSource> array;

    // The rules of a remote JSON array, or nothing when it cannot be read.
    static std::optional<std::vector<UserTrafficSource>> CompileCondition(const std::string& json);

    QM_FIELDS(UserTrafficSourceCondition, array)
};

// Tags the player once per installation by the attribution campaign: the
// first rule whose text the campaign contains sends its event. Main thread.
class UserTrafficSourceTagHandler {
public:
    static void StartHandle(IAnalysis* analysis, RemoteConfig::IRemoteConfig* config);
    // Sends the first matching rule's event; true when one matched.
    static bool Match(IAnalysis* analysis, const std::vector<UserTrafficSource>& rules, const std::string& campaign);
    static void Reset();
};

}  // namespace Corvelle::Analysis
