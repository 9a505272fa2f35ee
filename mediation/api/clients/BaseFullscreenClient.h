#pragma once
#include "mediation/api/clients/BaseAdClient.h"

namespace Tarnwick::Core {

// What interstitial and rewarded clients share: no banner details.
class BaseFullscreenClient : public BaseAdClient {
protected:
    BaseFullscreenClient(Tarnwick::Api::AdFormat adFormat, Tarnwick::Api::Platform platform)
        : BaseAdClient(adFormat, platform) {}

    void OnBannerDetailOpenedImpl(const std::string&) override { ThrowNotSupported(); }
    void OnBannerDetailClosedImpl(const std::string&) override { ThrowNotSupported(); }
};

}  // namespace Tarnwick::Core
