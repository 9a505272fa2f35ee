#pragma once
#include <map>
#include <mutex>
#include <string>

#include "mediation/api/LocalExtraParams.h"
#include "mediation/bridge/platforms/PlatformClient.h"

namespace Tarnwick::Extension {

// AppLovin MAX: its test units are made up once per format and unit id.
class ApplovinPlatformClient : public PlatformClient {
public:
    ApplovinPlatformClient() : PlatformClient(Tarnwick::Api::Platform::Applovin) {}

    // 16 lower-case hex digits, the same for a (format, unit id) for the life
    // of the process.
    std::string GetTestUnitId(Tarnwick::Api::AdFormat adFormat, const std::string& unitId) override;

    // The "custom_data" a MAX full-screen show carries: the game's extra
    // parameters as compact JSON.
    static std::string GetMaxCustomData(const Tarnwick::Api::LocalExtraParams& localExtraParams) {
        return localExtraParams.BuildDataForCustomData();
    }

    // Forgets the made-up units (tests: a new run).
    static void Reset();
};

}  // namespace Tarnwick::Extension
