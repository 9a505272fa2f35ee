#pragma once
#include <cstdint>
#include <string>

#include "analytics/AnalysisSetting.h"

namespace Corvelle::Analysis {

// Whether an event of the periodic reports is still inside its window.
class PeriodCondition {
public:
    // True while now is at most the reference time plus Duration hours (the
    // end millisecond included) or the reference time is unknown.
    static bool Test(const ConfigKeyValue& entry);
    static bool Test(const ConfigKeyValue& entry, std::int64_t nowMilliseconds);
    // Negative: unknown. FirstSendTime stores now at the first test.
    static std::int64_t GetTimestampByTickType(TickType type, const std::string& key, std::int64_t nowMilliseconds);
    // Forgets the kept update time and the archive (tests).
    static void Reset();
};

}  // namespace Corvelle::Analysis
