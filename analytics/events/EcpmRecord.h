#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analytics/events/EcpmTypes.h"
#include "archive/IObjectArchiveDelegate.h"
#include "engine/core/Record.h"

namespace Corvelle::Analysis {

// One eCPM rule as the remote value writes it.
struct EcpmOption {
    std::string event_name;
    std::string ad_type;
    float ecpm_threshold = 0;
    std::string calculation_method;
    std::string ad_value_acquisition_mode;
    std::int32_t time_limit = 0;
    std::int32_t times_limit = 0;

    QM_FIELDS(EcpmOption, event_name, ad_type, ecpm_threshold, calculation_method, ad_value_acquisition_mode,
              time_limit, times_limit)
};

// One parsed rule.
struct EcpmConfig {
    std::string EventName;
    int ADType = static_cast<int>(AdType::Unknown);  // bits of AdType
    float EcpmThreshold = 0;
    Analysis::CalculationMethod CalculationMethod = Analysis::CalculationMethod::Unknown;
    AcquisitionMode ADValueAcquisitionMode = AcquisitionMode::Unknown;
    std::int32_t TimeLimit = 0;
    std::int32_t TimesLimit = 0;

    bool IsTimeUnlimited() const { return TimeLimit < 0; }
    bool IsTimesUnlimited() const { return TimesLimit == 0; }
};

struct EcpmCondition {
    std::vector<EcpmOption> array;

    // The usable rules of a remote JSON array in order (method, types and
    // mode known), or nothing when it cannot be read.
    static std::optional<std::vector<EcpmConfig>> CompileCondition(const std::string& json);

    QM_FIELDS(EcpmCondition, array)
};

// One recorded ad value.
struct EcpmRecord {
    std::int32_t ADType = 0;
    std::int64_t Value = 0;
    std::int64_t Timestamp = 0;  // Unix milliseconds

    friend bool operator==(const EcpmRecord&, const EcpmRecord&) = default;
    std::int32_t GetHashCode() const;
};

// The recorded values of one ad type and mode, in recording order, stored as
// 24-byte little-endian entries: [i32 20][i32 ADType][i64 Value][i64 Timestamp].
struct EcpmArchive {
    static constexpr std::size_t EntrySize = 24;
    std::vector<EcpmRecord> Records;

    std::vector<std::uint8_t> ToBytes() const;
    // Every whole record of `bytes`; a cut-off tail keeps those before it.
    static EcpmArchive FromBytes(const std::vector<std::uint8_t>& bytes);
    EcpmArchive Clone() const { return FromBytes(ToBytes()); }
};

// The ".bytes" file format of eCPM archives.
class EcpmArchiveDelegate : public Plinthar::Archive::IObjectArchiveDelegate<EcpmArchive> {
public:
    void ObjectSerialize(const std::filesystem::path& filePath, const EcpmArchive& data) override;
    std::optional<EcpmArchive> DeserializeObject(const std::filesystem::path& filePath) override;
};

// Event names already sent, as stored.
struct AnalysisEventsContainer {
    std::vector<std::string> events;

    std::set<std::string> Events() const { return {events.begin(), events.end()}; }

    QM_FIELDS(AnalysisEventsContainer, events)
};

}  // namespace Corvelle::Analysis
