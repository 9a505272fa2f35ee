/*
 * Captures the circumstances of a show and settles whether its extra parameters are a snapshot or
 * a live view of the loader's. The optional copy carries that decision: when filled it is used,
 * when empty the loader is read on each call.
 */
#include "mediation/engine/models/TriggerData.h"

#include "mediation/engine/utils/GameTime.h"

namespace Tarnwick::Core {

TriggerData::TriggerData(Aider::AbsAdLoader* adLoader, std::string scene, Tarnwick::Api::TriggerParams triggerParams)
    : _adLoader(adLoader),
      _triggerTime(GameTime::GetTimestamps()),
      _scene(std::move(scene)),
      _triggerParams(triggerParams) {
    const bool fullScreen = adLoader != nullptr && (adLoader->GetAdFormat() == Aider::AdFormat::Interstitial ||
                                                    adLoader->GetAdFormat() == Aider::AdFormat::Reward);
    // Without a loader there is nothing to follow: an empty set.
    if (fullScreen || adLoader == nullptr) {
        // Copied by value, so later edits to the loader's parameters do not reach this trigger.
        _copiedExtraParams = adLoader ? adLoader->LocalExtraParams : Tarnwick::Api::LocalExtraParams();
    }
}

const Tarnwick::Api::LocalExtraParams& TriggerData::LocalExtraParams() const {
    // The loader needs no null check here, because the constructor fills the copy whenever the
    // loader is null.
    return _copiedExtraParams ? *_copiedExtraParams : _adLoader->LocalExtraParams;
}

void TriggerData::OverrideDataForBanner(std::string scene) {
    _triggerTime = GameTime::GetTimestamps();
    _scene = std::move(scene);
}

}  // namespace Tarnwick::Core
