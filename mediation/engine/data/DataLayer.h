#pragma once
#include "analytics/events/MediationAdEvents.h"
#include "engine/tasks/Task.h"
#include "mediation/engine/data/AdFillRecord.h"

namespace Tarnwick::Core {

// What the engine reads and writes of its fill records, in front of the
// fill-record database. Main thread.
class DataLayer {
public:
    // The rate of the dynamic floor when the remote side gives none.
    static constexpr double DefaultDynamicBidsRate = 0.9;

    static DataLayer& GetInstance();

    // Written later; a failure is logged, never reported to the caller.
    void SaveAdFillRecord(const AdFillRecord& record);

    // The floor for the format: the highest value of its 20 latest fills
    // times the format's remote rate ("max_dynamic_bids_rate_reward", ...;
    // 0.9 when it is absent, not above 0 or not a number). 0 with no fills
    // (no rate read), -1 without the database.
    engine::Task<double> FindHighestValueAdFillRecordFromRecent20Async(Tarnwick::Api::AdFormat adFormat);

private:
    DataLayer() = default;
};

}  // namespace Tarnwick::Core
