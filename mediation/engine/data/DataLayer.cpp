/*
 * Sits between the engine and the fill-record database. Saves go out without being waited for, and
 * a floor comes back as the best recent value scaled by a remote rate. The rate is looked up only
 * once a positive value is in hand, so the answers 0 and -1 pass through unscaled.
 */
#include "mediation/engine/data/DataLayer.h"

#include <exception>

#include "analytics/remoteconfig/IConfigValue.h"
#include "mediation/engine/database/DatabaseHandler.h"
#include "mediation/engine/remoteconfig/URemoteConfig.h"

namespace Tarnwick::Core {
namespace {

const char* RateKeyOf(Tarnwick::Api::AdFormat adFormat) {
    switch (adFormat) {
        case Tarnwick::Api::AdFormat::Reward: return URemoteConfig::KeyMaxDynamicBidsRate4Reward;
        case Tarnwick::Api::AdFormat::Interstitial: return URemoteConfig::KeyMaxDynamicBidsRate4Interstitial;
        case Tarnwick::Api::AdFormat::Banner: return URemoteConfig::KeyMaxDynamicBidsRate4Banner;
        default: return nullptr;
    }
}

double RateOf(const char* key) {
    auto value = URemoteConfig::GetValue(key);
    if (!value || value->Source() == Corvelle::RemoteConfig::ValueSource::None) {
        return DataLayer::DefaultDynamicBidsRate;
    }
    try {
        const double rate = value->DoubleValue();
        // A rate of 0 or below would wipe out the floor or turn it negative, so it falls through
        // to the default.
        if (rate > 0) return rate;
    } catch (const std::exception&) {
        // Not a number: the default rate.
    }
    return DataLayer::DefaultDynamicBidsRate;
}

}  // namespace

DataLayer& DataLayer::GetInstance() {
    static DataLayer instance;
    return instance;
}

void DataLayer::SaveAdFillRecord(const AdFillRecord& record) {
    DatabaseHandler::GetInstance().InsertAsync(record).Forget();
}

engine::Task<double> DataLayer::FindHighestValueAdFillRecordFromRecent20Async(Tarnwick::Api::AdFormat adFormat) {
    auto highest = DatabaseHandler::GetInstance().FindHighestValueAdFillRecordFromRecentNAsync(adFormat, 20);
    const double value = co_await highest;
    if (value <= 0) co_return value;
    const char* key = RateKeyOf(adFormat);
    if (key == nullptr) co_return value;
    // With a best recent fill of 2.0 and a rate of 0.9, the floor is 1.8.
    co_return value * RateOf(key);
}

}  // namespace Tarnwick::Core
