#pragma once
#include "mediation/api/clients/BaseAdClient.h"

namespace Tarnwick::Core {

// What banner clients share: a banner is never closed, rewarded or refused
// its show.
class BaseBannerClient : public BaseAdClient {
protected:
    explicit BaseBannerClient(Tarnwick::Api::Platform platform) : BaseAdClient(Tarnwick::Api::AdFormat::Banner, platform) {}

    void OnAdFailedToShowImpl(const std::string&, const AdErrorPtr&) override { ThrowNotSupported(); }
    void OnUserEarnedRewardImpl(const std::string&, const Reward&) override { ThrowNotSupported(); }
    void OnAdClosedImpl(const std::string&) override { ThrowNotSupported(); }
};

}  // namespace Tarnwick::Core
