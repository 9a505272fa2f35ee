/*
 * Decides whether an entry is still within its allowed hours, counted from a reference time that
 * its tick type selects. The first-send time is stored per entry key, the update time is asked
 * from the platform and kept. Both live in file-level variables without a lock, until Reset clears
 * them.
 */
#include "analytics/PeriodCondition.h"

#include <memory>
#include <stdexcept>

#include "analytics/android/AndroidPlatformService.h"
#include "archive/Archives.h"
#include "archive/preference/PreferenceArchiveCreator.h"
#include "core/corvelle/Cv.h"

namespace Corvelle::Analysis {
namespace {

std::shared_ptr<Plinthar::Archive::IPreferenceArchive> gFirstSendArchive;
std::int64_t gLastUpdateTime = -1;

bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

bool PeriodCondition::Test(const ConfigKeyValue& entry) { return Test(entry, Core::TimeUtil::TimeMilliseconds()); }

bool PeriodCondition::Test(const ConfigKeyValue& entry, std::int64_t now) {
    // Tested first, so such an entry fails even with an unknown reference time, and no first-send
    // time is stored for it.
    if (entry.Duration <= 0 || Blank(entry.Key)) return false;
    const auto t = GetTimestampByTickType(entry.TickType, entry.Key, now);
    // The LL factor keeps an integer product in 64 bits: 600 hours are 2,160,000,000 ms, more than
    // a 32-bit int holds.
    return t < 0 || now <= t + entry.Duration * 3600000LL;
}

std::int64_t PeriodCondition::GetTimestampByTickType(TickType type, const std::string& key, std::int64_t now) {
    switch (type) {
        // The stored profile comes with the profile package; until then
        // the reference time is unknown and the event passes.
        case TickType::FirstOpenTime:
        case TickType::FirstInstallTime: return -1;
        case TickType::LastUpdateTime:
            // A negative answer is not kept: the platform is asked again at the next test.
            if (gLastUpdateTime < 0) gLastUpdateTime = PlatformApplication::Application().GetLastUpdateTime();
            return gLastUpdateTime;
        case TickType::FirstSendTime: {
            if (!gFirstSendArchive) {
                gFirstSendArchive =
                    Plinthar::Archive::Archives::GetArchive<Plinthar::Archive::IPreferenceArchive>("analysis_send_time");
            }
            const auto stored = gFirstSendArchive->GetLong(key, 0);
            if (stored > 0) return stored;
            gFirstSendArchive->SetLong(key, now);
            return now;
        }
    }
    throw std::out_of_range("type");
}

void PeriodCondition::Reset() {
    gFirstSendArchive.reset();
    gLastUpdateTime = -1;
}

}  // namespace Corvelle::Analysis
