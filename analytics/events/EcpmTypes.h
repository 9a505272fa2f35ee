#pragma once
#include <string>
#include <string_view>

#include "analytics/events/MediationAdEvents.h"

namespace Corvelle::Analysis {

// Ad types as bits, so a rule can name several.
enum class AdType { Unknown = 1, Interstitial = 2, Reward = 4, Banner = 8, Native = 16 };
enum class AcquisitionMode { Unknown = 0, Impression = 1, Fill = 2 };
enum class CalculationMethod { Unknown = 0, MaxOverTop = 1, MinUnder = 2, AverageOverTop = 3, AverageUnder = 4 };

const char* ToString(AdType type);
const char* ToString(AcquisitionMode mode);
const char* ToString(CalculationMethod method);

// The parsers take the remote texts exactly (case-sensitive); anything else
// is Unknown.
class AdTypeExtension {
public:
    // A bit set: "all" is 31, "iandr" 6.
    static int Parse(std::string_view text);
    static AdType To(Tarnwick::Api::AdFormat format);
    static bool Has(int bits, AdType type) { return (bits & static_cast<int>(type)) != 0; }
};

class AcquisitionModeExtension {
public:
    static AcquisitionMode Parse(std::string_view text);
};

class CalculationMethodExtension {
public:
    static CalculationMethod Parse(std::string_view text);
    static bool IsUnLimitedMethod(CalculationMethod method) {
        return method == CalculationMethod::MaxOverTop || method == CalculationMethod::MinUnder;
    }
};

}  // namespace Corvelle::Analysis
