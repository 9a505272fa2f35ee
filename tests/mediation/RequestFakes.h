/*
 * Gives mediation tests ads, placement loads, controller logic, requests and a platform client
 * that work without a network. While a FakeRequests object lives, request groups get their
 * requests from its maker, and the test finds one by unit id and answers it by hand. An answer
 * travels through the request's events, the raw load before the load and completion last, and the
 * first answer is final. Requests reach their placement load through the group and its controller
 * logic, so both must exist. The maker is set on the group class and not on one group, so it has
 * to be in place before a group makes its requests.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/api/internal/RequestParameter.h"
#include "mediation/bridge/platforms/IPlatformClient.h"
#include "mediation/engine/group/BaseRequestGroup.h"
#include "mediation/engine/logic/IControllerLogic.h"
#include "mediation/engine/request/IRequest.h"
#include "mediation/engine/results/SimpleErrorClient.h"
#include "mediation/engine/session/CancelToken.h"
#include "mediation/MediationAdStub.h"

namespace qmtest {

// An ad with what the cache and the finder read set by the test.
class CacheAd : public MediationAdStub {
public:
    CacheAd(Tarnwick::Core::Api::RequestParameterPtr request, Tarnwick::Core::Api::AdParameterPtr unit, double value,
            std::int64_t created = 0)
        : MediationAdStub(std::move(request), std::move(unit), value), created(created) {}

    bool IsWinner() const override { return winner; }
    // The flag latches: once winner is true, SetIsWinner(false) leaves it true. A test that needs
    // to take it back writes the field itself.
    void SetIsWinner(bool value) override { winner = winner || value; }
    bool IsReady() override { return ready; }
    // Reports the stale flag and changes nothing, despite the verb in its name; true means the ad
    // may no longer be used.
    bool Invalidate() const override { return stale; }
    std::int64_t GetCreatedTime() const override { return created; }
    Tarnwick::Core::PluginAdPtr PluginAd() const override { return pluginAd; }
    // Counts instead of freeing, so a test can tell no disposal from one or two and can still read
    // the ad afterwards.
    void Dispose() override { ++disposed; }

    struct IdPluginAd : Tarnwick::Core::IPluginAd {
        explicit IdPluginAd(std::string id) : id(std::move(id)) {}
        std::optional<std::string> Id() const override { return id; }
        std::string id;
    };
    // Builds a new plug-in ad on each call, so two ads given the same id share the text but not
    // the object. Until it is called, PluginAd() is null.
    void SetPluginAdId(const std::string& id) { pluginAd = std::make_shared<IdPluginAd>(id); }

    bool winner = false;
    bool ready = true;
    bool stale = false;
    std::int64_t created;
    Tarnwick::Core::PluginAdPtr pluginAd;
    int disposed = 0;
};

// A unit of a placement: platform, unit id, configured eCPM and index.
inline Tarnwick::Core::PlatformMedium Medium(Tarnwick::Api::Platform platform, const std::string& unitId,
                                             float ecpm = 0, int index = 0) {
    Tarnwick::Core::PlatformMedium medium;
    medium.SetPlatform(platform);
    medium.placement_id = unitId;
    medium.extra_data.ecpm = ecpm;
    // Lasts only while the unit is used on its own, since Placement numbers its units again.
    medium.Index = index;
    return medium;
}

// A placement load over these units (indexed in order).
inline Tarnwick::Core::Api::RequestParameterPtr Placement(Tarnwick::Api::AdFormat format,
                                                         std::vector<Tarnwick::Core::PlatformMedium> mediums,
                                                         int concurrent = 1024) {
    auto request = std::make_shared<Tarnwick::Core::Api::RequestParameter>(format, "scene", "placement");
    // Position in the list overrides the index a unit came with: units passed with 5 and 2 become
    // 0 and 1. The list is a by-value parameter, so the caller's units keep their numbers. This
    // must run before the list is moved into the controller below.
    for (std::size_t i = 0; i < mediums.size(); ++i) mediums[i].Index = static_cast<int>(i);
    request->Controller.app_placement_id = "placement";
    request->Controller.ad = std::move(mediums);
    request->Controller.concurrent = concurrent;
    return request;
}

inline Tarnwick::Core::Api::AdParameterPtr Unit(const Tarnwick::Core::PlatformMedium& medium) {
    // The unit id goes in twice, by itself and inside the medium, so both come from the same
    // medium and agree.
    return std::make_shared<Tarnwick::Core::Api::AdParameter>(nullptr, medium.placement_id, medium);
}

// A logic that only holds its request, for groups run on their own.
class HoldingLogic : public Tarnwick::Core::IControllerLogic {
public:
    explicit HoldingLogic(Tarnwick::Core::Api::RequestParameterPtr request) : request_(std::move(request)) {}
    engine::Event<Tarnwick::Core::RequestPtr>& OnSingleRequestEvent() override { return onRequest_; }
    engine::Event<Tarnwick::Core::MediationAdPtr>& OnRawSingleLoadedEvent() override { return onAd_; }
    // Shares its event with OnRawSingleLoadedEvent, so a handler added through both getters sits
    // twice on one event, and the two stages can't be told apart.
    engine::Event<Tarnwick::Core::MediationAdPtr>& OnSingleLoadedEvent() override { return onAd_; }
    engine::Event<Tarnwick::Core::SessionResult>& OnResultEvent() override { return onResult_; }
    Tarnwick::Core::Api::RequestParameterPtr ReqParam() const override { return request_; }
    // Starting does nothing, because the test drives the group directly and needs the logic just
    // for its request and events.
    void Start() override {}
    void Stop() override {}

private:
    Tarnwick::Core::Api::RequestParameterPtr request_;
    engine::Event<Tarnwick::Core::RequestPtr> onRequest_;
    engine::Event<Tarnwick::Core::MediationAdPtr> onAd_;
    engine::Event<Tarnwick::Core::SessionResult> onResult_;
};

// A request the test answers: it fails with 40000 when its group's token is
// cancelled, as the real ones do, and records the frame it started on.
class FakeRequest : public Tarnwick::Core::IRequest, public std::enable_shared_from_this<FakeRequest> {
public:
    // The group is kept by address and not owned. It must outlive every call that reads it,
    // ReqParam included, even though FakeRequests may hold the request for longer.
    FakeRequest(Tarnwick::Core::IRequestGroup& group, Tarnwick::Core::Api::AdParameterPtr unit,
                Tarnwick::Core::CancelTokenPtr token)
        : group_(&group), unit_(std::move(unit)), token_(std::move(token)) {}

    engine::Event<>& OnAdRequestEvent() override { return onRequest_; }
    engine::Event<Tarnwick::Core::MediationAdPtr>& OnAdBiddingSuccessEvent() override { return onBidWin_; }
    engine::Event<Tarnwick::Core::AdErrorPtr>& OnAdBiddingFailureEvent() override { return onBidLoss_; }
    engine::Event<Tarnwick::Core::MediationAdPtr>& OnRawAdLoadedEvent() override { return onRaw_; }
    engine::Event<Tarnwick::Core::MediationAdPtr>& OnAdLoadedEvent() override { return onLoaded_; }
    engine::Event<Tarnwick::Core::AdErrorPtr>& OnAdFailToLoadEvent() override { return onFailed_; }
    engine::Event<>& OnCompletedEvent() override { return onCompleted_; }
    Tarnwick::Core::IRequestGroup* RequestGroup() const override { return group_; }
    // Follows the group to its logic without a null check, so the group must have a logic, such as
    // a HoldingLogic.
    Tarnwick::Core::Api::RequestParameterPtr ReqParam() const override { return group_->ControllerLogic()->ReqParam(); }
    Tarnwick::Core::Api::AdParameterPtr AdParam() const override { return unit_; }
    std::shared_ptr<Tarnwick::Plugins2::Protocol::IAdClient> AdClient() const override { return nullptr; }

    void Start() override {
        started = true;
        // Taken before the request event is raised, so a handler already sees the right frame. It
        // stays -1 for a request that never started, which lets a test compare the frames on which
        // units began.
        startFrame = engine::Time::FrameCount();
        onRequest_.Invoke();
        // The token keeps the callback and the request keeps the token, so a strong pointer here
        // would tie them in a cycle. The request must be owned by a shared_ptr; otherwise the weak
        // pointer is empty and a cancel does nothing.
        std::weak_ptr<FakeRequest> weak = weak_from_this();
        token_->Register([weak] {
            if (auto self = weak.lock()) self->Fail(static_cast<int>(Tarnwick::Core::MediationError::ByCancelRequested));
        });
    }
    // Works before Start as well, and does nothing once the request has an answer.
    void Stop() override { Fail(static_cast<int>(Tarnwick::Core::MediationError::ByCancelRequested)); }

    // Loads an ad of this unit worth `value`.
    std::shared_ptr<CacheAd> Succeed(double value) {
        // The ad is returned even if the request had already finished; in that case no event
        // carried it.
        auto ad = std::make_shared<CacheAd>(ReqParam(), unit_, value);
        Succeed(ad);
        return ad;
    }
    void Succeed(const Tarnwick::Core::MediationAdPtr& ad) {
        if (finished) return;
        // Set before the events go out, so a handler that stops the request or cancels the token
        // in response finds it finished and can't cause a second answer.
        finished = true;
        onRaw_.Invoke(ad);
        onLoaded_.Invoke(ad);
        Complete();
    }
    // The unit's bid won its auction with this ad, or lost.
    void BidWin(const Tarnwick::Core::MediationAdPtr& ad) { onBidWin_.Invoke(ad); }
    // Bid events leave finished alone, as BidWin does, so the load can still succeed or fail
    // afterwards.
    void BidLoss() { onBidLoss_.Invoke(std::make_shared<Tarnwick::Core::SimpleErrorClient>(-1, "no bid")); }
    void Fail(int code = -1) {
        if (finished) return;
        finished = true;
        // Stored before the event, so handlers can read it. It stays 0 while the request is
        // unanswered or after a success, and is -1 for a plain Fail().
        failCode = code;
        onFailed_.Invoke(std::make_shared<Tarnwick::Core::SimpleErrorClient>(code, "failed"));
        Complete();
    }

    bool started = false;
    bool finished = false;
    int startFrame = -1;
    int failCode = 0;

private:
    void Complete() {
        engine::Event<> subscribers;
        // Moves the subscribers into a local event before calling them. Each hears of completion
        // once, a handler that subscribes during the call lands on the emptied member and not on
        // the list being run, and no member is touched after the call.
        std::swap(subscribers, onCompleted_);
        subscribers.Invoke();
    }

    Tarnwick::Core::IRequestGroup* group_;
    Tarnwick::Core::Api::AdParameterPtr unit_;
    Tarnwick::Core::CancelTokenPtr token_;
    engine::Event<> onRequest_, onCompleted_;
    engine::Event<Tarnwick::Core::MediationAdPtr> onBidWin_, onRaw_, onLoaded_;
    engine::Event<Tarnwick::Core::AdErrorPtr> onBidLoss_, onFailed_;
};

// Makes FakeRequests for every group while it lives, keyed by unit id (the
// latest request of a unit).
class FakeRequests {
public:
    FakeRequests() {
        // The maker captures this object's address, which is why copying is deleted and the
        // destructor takes the maker away.
        Tarnwick::Core::BaseRequestGroup::SetRequestMaker(
            [this](Tarnwick::Core::IRequestGroup& group, const Tarnwick::Core::Api::AdParameterPtr& unit,
                   const Tarnwick::Core::CancelTokenPtr& token) {
                auto request = std::make_shared<FakeRequest>(group, unit, token);
                made.push_back(request);
                // A repeated unit id replaces the entry here while made keeps both. After two
                // requests for "a", made holds two and the lookup gives the second.
                byUnit[unit->SdkUnitId()] = request;
                return request;
            });
    }
    // Clears the maker whoever set it, so when two of these overlap, the end of one also cuts off
    // the other.
    ~FakeRequests() { Tarnwick::Core::BaseRequestGroup::SetRequestMaker(nullptr); }
    FakeRequests(const FakeRequests&) = delete;
    FakeRequests& operator=(const FakeRequests&) = delete;

    // Throws std::out_of_range if no request was made for the unit; ask Made first when that is in
    // doubt.
    FakeRequest& operator[](const std::string& unitId) { return *byUnit.at(unitId); }
    bool Made(const std::string& unitId) const { return byUnit.count(unitId) != 0; }

    std::vector<std::shared_ptr<FakeRequest>> made;
    std::map<std::string, std::shared_ptr<FakeRequest>> byUnit;
};

// A network's client that serves the formats it is given; it makes no ad
// clients (the fake requests need none).
class FakePlatformClient : public Tarnwick::Extension::IPlatformClient {
public:
    explicit FakePlatformClient(std::vector<Tarnwick::Api::AdFormat> formats = {Tarnwick::Api::AdFormat::Banner,
                                                                               Tarnwick::Api::AdFormat::Interstitial,
                                                                               Tarnwick::Api::AdFormat::Reward})
        : formats_(std::move(formats)) {}
    // The platform is ignored and the format list alone decides, so an empty list supports
    // nothing.
    bool IsSupport(Tarnwick::Api::Platform, Tarnwick::Api::AdFormat adFormat) override {
        return std::find(formats_.begin(), formats_.end(), adFormat) != formats_.end();
    }
    std::optional<std::string> GetTestAppId() override { return std::nullopt; }
    // The callback is dropped without being called, so a test can't wait on this client for the
    // end of initialization.
    void Initialize(const Tarnwick::Extension::PlatformInfo&,
                    std::shared_ptr<Tarnwick::Plugins2::Protocol::IInitializedCallback>) override {}
    std::shared_ptr<Tarnwick::Plugins2::Protocol::IAdClient> CreateAdClient(
        const std::shared_ptr<Tarnwick::Core::Api::RequestParameter>&,
        const std::shared_ptr<Tarnwick::Core::Api::AdParameter>&) override {
        return nullptr;
    }
    // Marks the id instead of replacing it: "u0" becomes "test-u0", which shows both that a test
    // id was used and which unit it came from.
    std::string GetTestUnitId(Tarnwick::Api::AdFormat, const std::string& unitId) override { return "test-" + unitId; }

private:
    std::vector<Tarnwick::Api::AdFormat> formats_;
};

}  // namespace qmtest
