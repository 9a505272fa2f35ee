#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "mediation/api/AbsAdLoader.h"
#include "mediation/api/AdPosition.h"
#include "mediation/api/LocalExtraParams.h"

namespace Tarnwick::Core {

// What a show was triggered with: the loader, when, in which scene and with
// which of the game's extra parameters. Main thread.
class TriggerData {
public:
    // A full-screen trigger keeps the extra parameters of this moment; a
    // banner's follows its loader's, since one banner stays up across
    // scenes. The loader lives for the process.
    TriggerData(Aider::AbsAdLoader* adLoader, std::string scene, Tarnwick::Api::TriggerParams triggerParams);

    Aider::AbsAdLoader* AdLoader() const { return _adLoader; }
    std::int64_t TriggerTime() const { return _triggerTime; }
    const std::string& Scene() const { return _scene; }
    const Tarnwick::Api::TriggerParams& TriggerParams() const { return _triggerParams; }
    const Tarnwick::Api::LocalExtraParams& LocalExtraParams() const;

    // The held banner is shown again, now and in `scene`.
    void OverrideDataForBanner(std::string scene);

private:
    Aider::AbsAdLoader* _adLoader;
    std::int64_t _triggerTime;
    std::string _scene;
    Tarnwick::Api::TriggerParams _triggerParams;
    std::optional<Tarnwick::Api::LocalExtraParams> _copiedExtraParams;
};

}  // namespace Tarnwick::Core
