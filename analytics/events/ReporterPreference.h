#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "analytics/events/EcpmTypes.h"

namespace Plinthar::Archive {
class IPreferenceArchive;
}

namespace Corvelle::Analysis {

// The tag events' flags and ad-value extremes, in the preference archive
// "Cv_Tag_Event", opened on first use. Main thread.
class ReporterPreference {
public:
    static constexpr const char* ArchiveName = "Cv_Tag_Event";

    static bool IsReported();
    static void SetReported();
    static std::int64_t GetMaxValue(AdType adType, AcquisitionMode mode);
    static void SetMaxValue(AdType adType, AcquisitionMode mode, std::int64_t value);
    static std::int64_t GetMinValue(AdType adType, AcquisitionMode mode);
    static void SetMinValue(AdType adType, AcquisitionMode mode, std::int64_t value);
    // "cam_max_Banner_Fill" and the like.
    static std::string ValueKey(const char* prefix, AdType adType, AcquisitionMode mode);

    static std::shared_ptr<Plinthar::Archive::IPreferenceArchive> Archive();
};

}  // namespace Corvelle::Analysis
