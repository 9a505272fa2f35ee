/*
 * Keeps a reported flag and the largest and smallest ad values in a named preference archive, with
 * one key per ad type and acquisition mode for the extremes. Nothing is compared here: the setters
 * overwrite, so callers decide whether a value is a new extreme.
 */
#include "analytics/events/ReporterPreference.h"

#include "archive/Archives.h"
#include "archive/preference/IPreferenceArchive.h"
#include "archive/preference/PreferenceArchiveCreator.h"
#include "engine/core/Format.h"

namespace Corvelle::Analysis {

namespace {
constexpr const char* kReported = "trafficReportedStateKey";
}

std::shared_ptr<Plinthar::Archive::IPreferenceArchive> ReporterPreference::Archive() {
    // Through the registry every time: it caches the archive for the process.
    return Plinthar::Archive::Archives::GetArchive<Plinthar::Archive::IPreferenceArchive>(ArchiveName);
}

// Built from the enum names, so adType has to be a single bit; a set such as 6 would share the
// Unknown key.
std::string ReporterPreference::ValueKey(const char* prefix, AdType adType, AcquisitionMode mode) {
    return engine::Format("{0}_{1}_{2}", prefix, ToString(adType), ToString(mode));
}

bool ReporterPreference::IsReported() { return Archive()->GetBool(kReported, false); }

void ReporterPreference::SetReported() { Archive()->SetBool(kReported, true); }

// A missing key reads as 0, which cannot be told from a stored 0.
std::int64_t ReporterPreference::GetMaxValue(AdType adType, AcquisitionMode mode) {
    return Archive()->GetLong(ValueKey("cam_max", adType, mode), 0);
}

void ReporterPreference::SetMaxValue(AdType adType, AcquisitionMode mode, std::int64_t value) {
    Archive()->SetLong(ValueKey("cam_max", adType, mode), value);
}

std::int64_t ReporterPreference::GetMinValue(AdType adType, AcquisitionMode mode) {
    return Archive()->GetLong(ValueKey("cam_min", adType, mode), 0);
}

void ReporterPreference::SetMinValue(AdType adType, AcquisitionMode mode, std::int64_t value) {
    Archive()->SetLong(ValueKey("cam_min", adType, mode), value);
}

}  // namespace Corvelle::Analysis
