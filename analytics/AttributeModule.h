/*
 * Separates the attribution calls that game code makes from the back-ends that carry them out.
 * Callers use IAttribution; AttributeModule turns each Track call into a record and raises it on
 * the matching public event, where back-ends listen. In the other direction, sources hand
 * campaigns to the module, which ranks them and passes its choice to the handlers added through
 * AddCampaignChangedEvent. Reports made before the module has started are held back until its
 * start has ended.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/AnalysisSetting.h"
#include "analytics/attribution/IAttributionService.h"
#include "core/runtime/PackageApi.h"
#include "core/runtime/PackageExtension.h"
#include "core/runtime/PackageModule.h"
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"

namespace Corvelle::Analysis {

// Declared ahead because the handler type below names it before the class is defined.
class IAttribution;
using CampaignChangedHandler = std::function<void(IAttribution* sender, const std::string& campaign)>;

// The attribution SDKs' one face: reports out, the player's campaign in.
class IAttribution : public virtual Plinthar::GameServices::IAPI {
public:
    virtual void TrackEvent(const std::string& eventToken, const std::string& eventName) = 0;
    virtual void TrackTransaction(const std::string& eventName, const std::string& eventToken,
                                  const std::string& transactionId, double revenue, const std::string& currency) = 0;
    virtual void TrackRevenue(const std::string& eventName, const std::string& eventToken, double revenue,
                              const std::string& currency) = 0;
    virtual void TrackAdRevenue(const std::shared_ptr<IAdRevenue>& adRevenue) = 0;
    // nullopt until a campaign with text is known; an empty campaign from a source does not count.
    virtual std::optional<std::string> GetCampaignDirectly() const = 0;
    // Called at once with the known campaign, if any, then at each change.
    virtual engine::EventHandle AddCampaignChangedEvent(CampaignChangedHandler handler) = 0;
    // Takes the handle that AddCampaignChangedEvent returned; that call returns 0 for an empty
    // handler, which adds nothing.
    virtual void RemoveCampaignChangedEvent(engine::EventHandle handle) = 0;
};

// Unknown means that no campaign flag was set before the timeout, not that the player came without
// a campaign: a later call can still return Campaign.
enum class UserSource { Campaign = 0, Unknown = 1 };

// The attribution package: raises one event per kind of report for the
// back-ends, and keeps every campaign the sources hand in, choosing one by
// platform rank. Main thread.
class AttributeModule : public Plinthar::GameServices::PackageModule, public IAttribution {
public:
    AttributeModule();
    ~AttributeModule() override;
    std::string Id() const override { return "AttributeModule"; }
    std::shared_ptr<Plinthar::GameServices::ILogger> Logger() override { return logger_; }

    void TrackEvent(const std::string& eventToken, const std::string& eventName) override;
    void TrackTransaction(const std::string& eventName, const std::string& eventToken,
                          const std::string& transactionId, double revenue, const std::string& currency) override;
    void TrackRevenue(const std::string& eventName, const std::string& eventToken, double revenue,
                      const std::string& currency) override;
    void TrackAdRevenue(const std::shared_ptr<IAdRevenue>& adRevenue) override;
    std::optional<std::string> GetCampaignDirectly() const override;
    engine::EventHandle AddCampaignChangedEvent(CampaignChangedHandler handler) override;
    void RemoveCampaignChangedEvent(engine::EventHandle handle) override;

    // Waits up to the timeout, in unscaled frame time, for the campaign-user flag.
    engine::Task<UserSource> GetUserSource(float timeoutInSeconds);

    // Handlers get the module and a record shared with the other handlers, so a change one makes
    // is seen by the rest. Ad revenue arrives as an AdvertisingContext whatever type the caller
    // passed.
    engine::Event<AttributeModule*, std::shared_ptr<EventToken>> OnTrackEvent;
    engine::Event<AttributeModule*, std::shared_ptr<Transaction>> OnTrackTransaction;
    engine::Event<AttributeModule*, std::shared_ptr<RevenueEvent>> OnTrackRevenueEvent;
    engine::Event<AttributeModule*, std::shared_ptr<AdvertisingContext>> OnTrackAdRevenue;

    // The services in start order (tests).
    const std::vector<std::shared_ptr<Plinthar::GameServices::IService>>& Services() const { return _services; }
    // The first service, in start order, that is a T, or nullptr. T may be an interface that
    // several services implement, and then the later ones are not reached. The module keeps
    // ownership of the result.
    template <typename T>
    T* Service() const {
        for (auto& s : _services) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }

protected:
    // Starts InitAsync and does not wait for it: the status becomes Initialized later, after the
    // first frame.
    void Init() override;

private:
    engine::Task<> InitAsync();
    // raise may run long after the Track call has returned, so it must own what it captures.
    engine::Task<> Deliver(std::function<void()> raise);
    engine::Task<> FetchUserSource(float timeoutInSeconds);
    void OnCampaignChanged(const CampaignObj& obj);

    std::shared_ptr<Plinthar::GameServices::ILogger> logger_;
    std::vector<std::shared_ptr<Plinthar::GameServices::IService>> _services;
    // Stored campaigns first, then live ones in order of arrival. The order matters, since
    // GetCampaignDirectly keeps the earliest of a platform; sorting or reversing the list would
    // change the choice.
    std::vector<CampaignObj> _campaignObjs;
    // The choice last announced, nullopt before the first; OnCampaignChanged compares with it to
    // stay silent when nothing changed.
    std::optional<std::string> _lastCampaign;
    engine::Event<IAttribution*, const std::string&> _campaignChangedCallback;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Corvelle::Analysis
