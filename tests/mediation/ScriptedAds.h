/*
 * Supplies requests, groups and shown ads whose events are raised by the test and not by any work
 * of their own. A UnitRequest ties an ad to its load, unit and optional group, and the scripted
 * ads are built on such a request plus a fixed fill. Code under test subscribes through the usual
 * getters or Add methods, and the test then invokes the public event members in whatever order the
 * scenario needs. Starting, stopping, showing and disposing raise nothing, so each notice a
 * handler sees came from the test.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mediation/api/ads/AbsBannerAd.h"
#include "mediation/api/ads/AbsFullScreenAd.h"
#include "mediation/api/ads/RevenuePluginAd.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/api/internal/RequestParameter.h"
#include "mediation/engine/group/IRequestGroup.h"
#include "mediation/engine/request/IRequest.h"

namespace qmtest {

// A request as far as an ad and the ad log read it: its placement load, its
// unit and its group; no client.
class UnitRequest : public Tarnwick::Core::IRequest {
public:
    // The group may be left null, so code that reads RequestGroup() on such a request must cope
    // with null.
    UnitRequest(Tarnwick::Core::Api::RequestParameterPtr reqParam, Tarnwick::Core::Api::AdParameterPtr adParam,
                Tarnwick::Core::IRequestGroup* group = nullptr)
        : reqParam_(std::move(reqParam)), adParam_(std::move(adParam)), group_(group) {}

    // One event serves both the request and the completion getter, and the ad and error getters
    // share theirs in the same way. They exist so the getters have something to return; a test
    // that must tell the stages apart needs FakeRequest.
    engine::Event<>& OnAdRequestEvent() override { return none_; }
    engine::Event<Tarnwick::Core::MediationAdPtr>& OnAdBiddingSuccessEvent() override { return ad_; }
    engine::Event<Tarnwick::Core::AdErrorPtr>& OnAdBiddingFailureEvent() override { return error_; }
    engine::Event<Tarnwick::Core::MediationAdPtr>& OnRawAdLoadedEvent() override { return ad_; }
    engine::Event<Tarnwick::Core::MediationAdPtr>& OnAdLoadedEvent() override { return ad_; }
    engine::Event<Tarnwick::Core::AdErrorPtr>& OnAdFailToLoadEvent() override { return error_; }
    engine::Event<>& OnCompletedEvent() override { return none_; }
    Tarnwick::Core::IRequestGroup* RequestGroup() const override { return group_; }
    Tarnwick::Core::Api::RequestParameterPtr ReqParam() const override { return reqParam_; }
    Tarnwick::Core::Api::AdParameterPtr AdParam() const override { return adParam_; }
    std::shared_ptr<Tarnwick::Plugins2::Protocol::IAdClient> AdClient() const override { return nullptr; }
    void Start() override {}
    void Stop() override {}

private:
    Tarnwick::Core::Api::RequestParameterPtr reqParam_;
    Tarnwick::Core::Api::AdParameterPtr adParam_;
    // Not owned; the test keeps the group alive for as long as the request is read.
    Tarnwick::Core::IRequestGroup* group_;
    engine::Event<> none_;
    engine::Event<Tarnwick::Core::MediationAdPtr> ad_;
    engine::Event<Tarnwick::Core::AdErrorPtr> error_;
};

// A group whose events the test raises.
class EventGroup : public Tarnwick::Core::IRequestGroup {
public:
    engine::Event<Tarnwick::Core::RequestPtr>& OnSingleRequestEvent() override { return request; }
    engine::Event<Tarnwick::Core::MediationAdPtr>& OnSingleBiddingSuccessEvent() override { return bidWin; }
    // Failures carry the request beside the error, since there is no ad from which a handler could
    // learn the unit.
    engine::Event<Tarnwick::Core::RequestPtr, Tarnwick::Core::AdErrorPtr>& OnSingleBiddingFailureEvent() override {
        return bidFailure;
    }
    engine::Event<Tarnwick::Core::MediationAdPtr>& OnRawAdLoadedEvent() override { return raw; }
    engine::Event<Tarnwick::Core::MediationAdPtr>& OnSingleLoadedEvent() override { return loaded; }
    engine::Event<Tarnwick::Core::RequestPtr, Tarnwick::Core::AdErrorPtr>& OnSingleFailToLoadEvent() override {
        return loadFailure;
    }
    engine::Event<Tarnwick::Core::GroupResult>& OnResultEvent() override { return result; }
    // There is no logic behind this group, so a request that finds its load through the group, as
    // FakeRequest does, can't be used with it.
    Tarnwick::Core::IControllerLogic* ControllerLogic() const override { return nullptr; }
    const std::vector<Tarnwick::Core::Api::AdParameterPtr>& Requests() const override { return requests; }
    void Start() override {}
    void Stop() override {}
    // Stays false even after the test has raised result, so finishing can't be observed by polling
    // this group.
    bool IsFinished() const override { return false; }

    engine::Event<Tarnwick::Core::RequestPtr> request;
    engine::Event<Tarnwick::Core::MediationAdPtr> bidWin, raw, loaded;
    engine::Event<Tarnwick::Core::RequestPtr, Tarnwick::Core::AdErrorPtr> bidFailure, loadFailure;
    engine::Event<Tarnwick::Core::GroupResult> result;
    // Returned by reference from Requests(), so units the test adds later are seen by code that
    // asks again. It starts empty.
    std::vector<Tarnwick::Core::Api::AdParameterPtr> requests;
};

inline Tarnwick::Core::PluginAdPtr ScriptedFill() {
    // Each call makes a new object with the same id and revenue, so scripted ads can't be told
    // apart by their fill. The revenue is there for ads that are given no value of their own.
    return std::make_shared<const Tarnwick::Core::RevenuePluginAd>(R"({"id":"f1","revenue":2})");
}

// A shown ad's notices, raised by the test.
template <typename Base>
class ScriptedAdNotices : public Base {
public:
    using Notice = typename Base::NoticeHandler;
    using Paid = typename Base::PaidHandler;

    // Base must accept a request and a plug-in ad, and must name the NoticeHandler and PaidHandler
    // types. Both the full-screen and the banner ad base fit, so their common notices are written
    // once here.
    ScriptedAdNotices(std::shared_ptr<Tarnwick::Core::IRequest> request, std::optional<double> value)
        : Base(std::move(request), ScriptedFill()), value_(value) {}

    // Tests whether a value was given and not whether it is nonzero: 0 or -1 is returned as it is,
    // and only a missing value falls back to the base class.
    double GetValue() const override { return value_ ? *value_ : Base::GetValue(); }
    // Handlers stay subscribed after disposal, so a test can still raise a late notice and see who
    // reacts.
    void Dispose() override {}

    // The returned handle is the only way to remove the handler again, so the caller must keep it
    // for DeleteAdPaidEvent.
    engine::EventHandle AddAdPaidEvent(Paid handler) override { return paid.Add(std::move(handler)); }
    void DeleteAdPaidEvent(engine::EventHandle handle) override { paid.Remove(handle); }
    engine::EventHandle AddAdImpressionEvent(Notice handler) override { return impression.Add(std::move(handler)); }
    void DeleteAdImpressionEvent(engine::EventHandle handle) override { impression.Remove(handle); }
    engine::EventHandle AddAdClickedEvent(Notice handler) override { return clicked.Add(std::move(handler)); }
    void DeleteAdClickedEvent(engine::EventHandle handle) override { clicked.Remove(handle); }

    engine::Event<const Tarnwick::Api::AdValue&, const Tarnwick::Core::ExtraParamsPtr&> paid;
    engine::Event<> impression, clicked;
    int shows = 0;

protected:
    // Counts the show and raises no impression; the test invokes impression, or a failure, when
    // its scenario calls for it.
    void ShowImpl() override { ++shows; }

private:
    std::optional<double> value_;
};

// Adds the notices of a full-screen ad: failure to show, closing and reward. They are independent
// events, so a test can raise the reward before or after the close, or leave one out.
class ScriptedFullScreenAd : public ScriptedAdNotices<Tarnwick::Core::AbsFullScreenAd> {
public:
    explicit ScriptedFullScreenAd(std::shared_ptr<Tarnwick::Core::IRequest> request,
                                  std::optional<double> value = std::nullopt)
        : ScriptedAdNotices(std::move(request), value) {}

    engine::EventHandle AddAdFailedToShowEvent(ErrorHandler handler) override { return failedToShow.Add(std::move(handler)); }
    void DeleteAdFailedToShowEvent(engine::EventHandle handle) override { failedToShow.Remove(handle); }
    engine::EventHandle AddAdClosedEvent(NoticeHandler handler) override { return closed.Add(std::move(handler)); }
    void DeleteAdClosedEvent(engine::EventHandle handle) override { closed.Remove(handle); }
    engine::EventHandle AddUserEarnedRewardEvent(RewardHandler handler) override { return reward.Add(std::move(handler)); }
    void DeleteUserEarnedRewardEvent(engine::EventHandle handle) override { reward.Remove(handle); }

    engine::Event<Tarnwick::Core::AdErrorPtr> failedToShow;
    engine::Event<> closed;
    engine::Event<const Tarnwick::Core::Reward&> reward;
};

// Adds the opening and closing of a banner's detail view. Nothing pairs the two, so a test may
// raise a close with no open before it.
class ScriptedBannerAd : public ScriptedAdNotices<Tarnwick::Core::AbsBannerAd> {
public:
    explicit ScriptedBannerAd(std::shared_ptr<Tarnwick::Core::IRequest> request,
                              std::optional<double> value = std::nullopt)
        : ScriptedAdNotices(std::move(request), value) {}

    engine::EventHandle AddAdDetailOpenedEvent(NoticeHandler handler) override { return opened.Add(std::move(handler)); }
    void DeleteAdDetailOpenedEvent(engine::EventHandle handle) override { opened.Remove(handle); }
    engine::EventHandle AddAdDetailClosedEvent(NoticeHandler handler) override { return closedDetail.Add(std::move(handler)); }
    void DeleteAdDetailClosedEvent(engine::EventHandle handle) override { closedDetail.Remove(handle); }

    engine::Event<> opened, closedDetail;
};

}  // namespace qmtest
