#pragma once
#include <memory>

#include "mediation/api/clients/ClientKinds.h"
#include "mediation/engine/request/BaseRequest.h"

namespace Tarnwick::Core {

// Subscribes a request, for the client's life, to its own client's bids and
// load outcomes; each plugin ad is wrapped in the kind's ad object (`Ad`).
// The client holds the request weakly: it may outlive it.
template <typename Ad, typename Client>
void SubscribeTimesClient(Client& client, const std::shared_ptr<BaseRequest>& request) {
    std::weak_ptr<BaseRequest> weak = request;
    client.OnAdBiddingSuccessEvent().Add([weak](PluginAdPtr pluginAd) {
        if (auto self = weak.lock()) self->OnBiddingSuccess(std::make_shared<Ad>(self, pluginAd));
    });
    client.OnAdBiddingFailureEvent().Add([weak](AdErrorPtr error) {
        if (auto self = weak.lock()) self->OnBiddingFailure(error);
    });
    client.OnAdLoadedEvent().Add([weak](PluginAdPtr pluginAd) {
        if (auto self = weak.lock()) self->OnSuccess(std::make_shared<Ad>(self, pluginAd));
    });
    client.OnAdFailedToLoadEvent().Add([weak](AdErrorPtr error) {
        if (auto self = weak.lock()) self->OnFailed(error);
    });
}

}  // namespace Tarnwick::Core
