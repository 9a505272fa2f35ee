#pragma once
#include <string>

#include "mediation/bridge/platforms/PlatformClient.h"

namespace Tarnwick::Extension {

// Google AdMob: Google's public sample app and units in test mode.
class GooglePlatformClient : public PlatformClient {
public:
    static constexpr const char* TestUnitBannerID = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* TestUnitInterstitialID = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* TestUnitRewardID = "ca-app-pub-3940256099942544/5224354917";

    // The test app ids, a setting of this build: Google's public sample apps
    // unless set otherwise.
    struct TestAppIds {
        std::string Android = "ca-app-pub-3940256099942544~3347511713";
        std::string IOS = "ca-app-pub-3940256099942544~1458002511";
    };
    static TestAppIds Settings();
    static void SetSettings(TestAppIds ids);

    GooglePlatformClient() : PlatformClient(Tarnwick::Api::Platform::Admob) {}
    // The running target's (the Android one here); another target is
    // std::out_of_range.
    std::optional<std::string> GetTestAppId() override;
    // Another format is std::out_of_range on "adFormat".
    std::string GetTestUnitId(Tarnwick::Api::AdFormat adFormat, const std::string& unitId) override;
};

}  // namespace Tarnwick::Extension
