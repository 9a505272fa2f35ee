/*
 * Maps the ad enums to their names, and remote texts to enum values. The two vocabularies differ:
 * names such as "Interstitial" go into the storage keys of ReporterPreference::ValueKey, while the
 * parsers expect lowercase texts such as "interstitial". Unrecognised input comes out as Unknown
 * rather than as an error, and CompileCondition drops the rules that hold one.
 */
#include "analytics/events/EcpmTypes.h"

namespace Corvelle::Analysis {

// Expects one bit; a combined set such as 6 matches no case and falls through to "Unknown". The
// names are part of stored preference keys, so renaming one detaches the values saved under it.
const char* ToString(AdType type) {
    switch (type) {
        case AdType::Unknown: return "Unknown";
        case AdType::Interstitial: return "Interstitial";
        case AdType::Reward: return "Reward";
        case AdType::Banner: return "Banner";
        case AdType::Native: return "Native";
    }
    return "Unknown";
}

const char* ToString(AcquisitionMode mode) {
    switch (mode) {
        case AcquisitionMode::Unknown: return "Unknown";
        case AcquisitionMode::Impression: return "Impression";
        case AcquisitionMode::Fill: return "Fill";
    }
    return "Unknown";
}

const char* ToString(CalculationMethod method) {
    switch (method) {
        case CalculationMethod::Unknown: return "Unknown";
        case CalculationMethod::MaxOverTop: return "MaxOverTop";
        case CalculationMethod::MinUnder: return "MinUnder";
        case CalculationMethod::AverageOverTop: return "AverageOverTop";
        case CalculationMethod::AverageUnder: return "AverageUnder";
    }
    return "Unknown";
}

int AdTypeExtension::Parse(std::string_view text) {
    if (text == "interstitial") return static_cast<int>(AdType::Interstitial);
    if (text == "reward") return static_cast<int>(AdType::Reward);
    if (text == "banner") return static_cast<int>(AdType::Banner);
    if (text == "native") return static_cast<int>(AdType::Native);
    // The sum 1 + 2 + 4 + 8 + 16, so Has is true for Unknown as well.
    if (text == "all") return 31;
    if (text == "iandr") return static_cast<int>(AdType::Interstitial) | static_cast<int>(AdType::Reward);
    return static_cast<int>(AdType::Unknown);
}

// Gives a single bit, never a set; Native has no AdFormat counterpart.
AdType AdTypeExtension::To(Tarnwick::Api::AdFormat format) {
    using Tarnwick::Api::AdFormat;
    switch (format) {
        case AdFormat::Banner: return AdType::Banner;
        case AdFormat::Interstitial: return AdType::Interstitial;
        case AdFormat::Reward: return AdType::Reward;
        default: return AdType::Unknown;
    }
}

AcquisitionMode AcquisitionModeExtension::Parse(std::string_view text) {
    if (text == "impression") return AcquisitionMode::Impression;
    if (text == "fill") return AcquisitionMode::Fill;
    return AcquisitionMode::Unknown;
}

// Of these results, IsUnLimitedMethod accepts MaxOverTop and MinUnder.
CalculationMethod CalculationMethodExtension::Parse(std::string_view text) {
    if (text == "max_overtop") return CalculationMethod::MaxOverTop;
    if (text == "min_under") return CalculationMethod::MinUnder;
    if (text == "average_overtop") return CalculationMethod::AverageOverTop;
    if (text == "average_under") return CalculationMethod::AverageUnder;
    return CalculationMethod::Unknown;
}

}  // namespace Corvelle::Analysis
