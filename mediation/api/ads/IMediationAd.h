#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "mediation/api/ads/ExtraData.h"
#include "mediation/api/ads/IPluginAd.h"

namespace Tarnwick::Core {

namespace Api {
class RequestParameter;
class AdParameter;
}  // namespace Api
class IRequest;
class TriggerData;

// Why a Facebook bid's creative was asked for.
enum class RequestFacebookCreativeReason { WinBeforeWaiting = 0, AfterWaiting = 1 };

// One filled ad, as the engine's groups, caches and loaders see it.
class IMediationAd {
public:
    virtual ~IMediationAd() = default;

    virtual engine::Event<>& OnWinnerEvent() = 0;
    virtual engine::Event<>& OnCallShowMethodEvent() = 0;
    virtual engine::Event<RequestFacebookCreativeReason>& OnBiddingCreativeRequestEvent() = 0;

    virtual std::shared_ptr<IRequest> Request() const = 0;
    virtual PluginAdPtr PluginAd() const = 0;
    virtual std::shared_ptr<Api::RequestParameter> ReqParam() const = 0;
    virtual std::shared_ptr<Api::AdParameter> AdParam() const = 0;
    virtual Core::ExtraData& ExtraData() = 0;
    virtual bool IsDuplicateAd() const = 0;
    virtual bool IsWinner() const = 0;
    // A winner stays one: only the first true counts.
    virtual void SetIsWinner(bool winner) = 0;

    virtual bool IsReady() = 0;
    virtual std::int64_t GetCreatedTime() const = 0;
    virtual std::int64_t GetCallShowTime() const = 0;
    // Stale: made 30 minutes ago or more.
    virtual bool Invalidate() const = 0;
    virtual double GetValue() const = 0;
    // The trigger of its show; none before it was shown.
    virtual std::shared_ptr<Core::TriggerData> TriggerData() const = 0;
    virtual std::string ToSimpleString() const = 0;
    // Lets go of what the ad holds on its client; its holder calls it when
    // it drops a dead ad.
    virtual void Dispose() = 0;
};

using MediationAdPtr = std::shared_ptr<IMediationAd>;

}  // namespace Tarnwick::Core
