#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/analysis/EventParameter.h"
#include "mediation/api/ads/IMediationAd.h"
#include "mediation/engine/request/IRequest.h"
#include "mediation/engine/results/IAdErrorClient.h"

namespace Tarnwick::Extension::Analytics::AdsLog {

class AdsLogEventHandler;

// The steps of one single request (GameTime milliseconds; 0 until set).
struct AdLogInfo {
    std::int64_t RequestTime = 0;
    std::int64_t BiddingResponseTime = 0;
    std::int64_t FillTime = 0;
    std::int64_t ImpressionTime = 0;
};

enum class AdsErrorType { LoadError = 0, BiddingError = 1, ImpressionError = 2 };

// The ad log of one single request: every event carries the run's base
// parameters and the time since the step before. Events leave through the
// ad-log queue. Main thread.
class SingleAdLogEventHandler : public std::enable_shared_from_this<SingleAdLogEventHandler> {
public:
    static constexpr const char* AdsLogFilled = "adslog_filled";
    static constexpr const char* AdsLogImp = "adslog_imp";
    static constexpr const char* AdsLogLoadLatency = "adslog_load_latency";

    explicit SingleAdLogEventHandler(std::shared_ptr<AdsLogEventHandler> owner);

    void OnSingleRequestEvent(const Core::RequestPtr& request);
    void OnSingleBiddingSuccessEvent(const Core::MediationAdPtr& mediationAd);
    void OnSingleLoadedEvent(const Core::MediationAdPtr& mediationAd);
    void OnAdsError(AdsErrorType errorType, const Core::AdErrorPtr& errorClient);

    // "<request key>_<step>".
    static std::string GetRequestId(const Core::Api::RequestParameter& reqParam, const Core::Api::AdParameter& adParam);
    // One "adslog_load_latency" event, through the queue.
    static void SendLatencyEvent(std::vector<Corvelle::Analysis::EventParameter> parameters);

    const AdLogInfo& Info() const { return _adLogInfo; }

private:
    using Parameters = std::vector<Corvelle::Analysis::EventParameter>;
    static void SendEvent(const std::string& name, Parameters parameters, const Core::MediationAdPtr& ad = nullptr);
    void OnCallShow(const Core::MediationAdPtr& ad);

    std::shared_ptr<AdsLogEventHandler> _adsLogEventHandler;
    Parameters _baseParameters;
    AdLogInfo _adLogInfo;
};

}  // namespace Tarnwick::Extension::Analytics::AdsLog
