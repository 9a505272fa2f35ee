#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "mediation/api/ads/IAdController.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/api/internal/RequestParameter.h"
#include "mediation/engine/logic/ILogicExt.h"

namespace Tarnwick::Core {

class BaseLogic;

// Holds back the creatives of a load's Facebook bids and lets only the
// highest load, once it beats every AdMob and AppLovin unit that has loaded
// or is still loading (the AppLovin floor counted), or after 7 real
// seconds; every other bid is told not to load as soon as it is beaten.
// One per placement load, on the main thread.
class BiddingWinRateOptimization : public ILogicExt,
                                   public std::enable_shared_from_this<BiddingWinRateOptimization> {
public:
    enum class TimeSpan { TIME_SPAN_0_3 = 0, TIME_SPAN_3_7 = 1, TIME_SPAN_7_MAX = 2 };

    // One Facebook bid that won its auction; told at most once.
    class BiddingAdDelegate {
    public:
        explicit BiddingAdDelegate(MediationAdPtr ad) : MediationAd(std::move(ad)) {}
        bool IsInterceptAdCreativeRequest() const;
        void TryNotifyLoadAdCreative(RequestFacebookCreativeReason reason);
        void TryNotifyNotLoadAdCreative(const std::string& message);
        bool IsNotified() const { return _isNotified; }

        const MediationAdPtr MediationAd;

    private:
        IBiddingAdController* Controller() const;
        bool _isNotified = false;
    };

    // The extension of `logic`, its timer started on the real-time clock.
    static std::shared_ptr<BiddingWinRateOptimization> Create(const BaseLogic& logic);
    // Without a timer: Check4FixedTime starts it.
    BiddingWinRateOptimization(Api::RequestParameterPtr reqParam, const std::vector<Api::AdParameterPtr>& adParameters);
    ~BiddingWinRateOptimization() override;

    void OnSingleAdRequest(const RequestPtr& request) override;
    void OnSingleAdBiddingSuccess(const MediationAdPtr& ad) override;
    void OnSingleAdBiddingFailure(const RequestPtr& request, const AdErrorPtr& error) override;
    void OnSingleAdLoaded(const MediationAdPtr& ad) override;
    void OnSingleAdFailToLoad(const RequestPtr& request, const AdErrorPtr& error) override;
    // Stops the timer (also when the extension goes); its wait ends at the
    // next frame.
    void Dispose() override { _timerCancel.Cancel(); }

    // 3 real seconds, then the second span; 4 more, then the last.
    static engine::Task<> Check4FixedTime(std::weak_ptr<BiddingWinRateOptimization> weak);

    TimeSpan CurrentTimeSpan() const { return _timeSpan; }
    const std::vector<BiddingAdDelegate>& SuccessBiddingAds() const { return _successBiddingAds; }

private:
    void TryNotifyWhetherToLoadAdCreative();
    void RemoveRequesting(const Api::AdParameterPtr& adParam);

    Api::RequestParameterPtr _reqParam;
    TimeSpan _timeSpan = TimeSpan::TIME_SPAN_0_3;
    std::vector<BiddingAdDelegate> _successBiddingAds;
    int _biddingCount = 0;
    std::vector<MediationAdPtr> _successComparedAdList;
    std::vector<Api::AdParameterPtr> _requestingComparedAdParameterList;
    engine::CancellationTokenSource _timerCancel;
};

}  // namespace Tarnwick::Core
