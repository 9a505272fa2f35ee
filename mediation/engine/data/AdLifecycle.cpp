#include "mediation/engine/data/AdLifecycle.h"

#include "mediation/api/internal/AdParameter.h"
#include "mediation/api/internal/RequestParameter.h"
#include "mediation/engine/data/DataLayer.h"
#include "mediation/engine/utils/GameTime.h"

namespace Tarnwick::Core {

void AdLifecycle::In::OnAdLoaded(const MediationAdPtr& ad) {
    if (!ad || ad->IsDuplicateAd()) return;
    const auto request = ad->ReqParam();
    const auto unit = ad->AdParam();
    if (!request || !unit) return;
    AdFillRecord record;
    record.Key = request->RequestKey;
    record.AdFormat = request->AdFormat;
    record.PlacementId = request->PlacementId;
    record.Platform = static_cast<int>(unit->Platform());
    // The configured id, not the one asked of the network: the cascades
    // match records against configured units, and in test mode the asked
    // id is the network's test id.
    record.UnitId = unit->SdkUnitId();
    record.Value = ad->GetValue();
    record.Timestamp = GameTime::GetTimestamps();
    DataLayer::GetInstance().SaveAdFillRecord(record);
}

}  // namespace Tarnwick::Core
