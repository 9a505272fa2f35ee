#pragma once
#include <memory>

#include "mediation/api/internal/IMediationApi.h"

namespace Tarnwick::Core::Api {

// The base of the internal API's decorators: it keeps the API in force when
// it was made and passes every load on to it; a decorator overrides the
// loads it watches and calls these.
class MergeMediationApi : public IMediationApi {
public:
    MergeMediationApi();

    // The API in force when this one was made (the mediation's, or the one
    // given); never null.
    IMediationApi& OriginApi() const { return *_originApi; }

    void LoadBanner(const std::shared_ptr<BannerRequestParameter>& reqParam, SingleLoadedHandler onRawSingleLoadedEvent,
                    SingleLoadedHandler onSingleLoadedEvent, SessionCallback onSessionCallback) override;
    void LoadInterstitial(const RequestParameterPtr& reqParam, SingleLoadedHandler onSingleLoadedEvent,
                          SessionCallback onSessionCallback) override;
    void LoadReward(const RequestParameterPtr& reqParam, SingleLoadedHandler onSingleLoadedEvent,
                    SessionCallback onSessionCallback) override;

protected:
    explicit MergeMediationApi(std::shared_ptr<IMediationApi> originApi);

private:
    std::shared_ptr<IMediationApi> _originApi;
};

}  // namespace Tarnwick::Core::Api
