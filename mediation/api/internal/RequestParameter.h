#pragma once
#include <any>
#include <map>
#include <memory>
#include <string>

#include "analytics/events/MediationAdEvents.h"
#include "mediation/api/AdPosition.h"
#include "mediation/engine/config/AdsGlobalConfig.h"
#include "mediation/engine/config/MediationController.h"
#include "mediation/engine/models/AdSize.h"

namespace Tarnwick::Core::Api {

class IRequestKeyGenerator;

// One placement load: its key, scene, placement, format and the copies of
// the placement's controller and of the global configuration it runs on.
// Shared by the session, the logic, its groups and requests, which may
// change its floor price and controller while it runs.
class RequestParameter {
public:
    // The extra parameter that says the game itself asked for the load.
    static constexpr const char* KeyCallByUser = "CallByUser";
    // The key generator every request parameter uses.
    static IRequestKeyGenerator& Generator();

    // A new key; the placement's controller and the global configuration of
    // the internal API in force (empty ones before the mediation exists).
    RequestParameter(Tarnwick::Api::AdFormat adFormat, std::string scene, std::string placementId);
    virtual ~RequestParameter() = default;

    std::string RequestKey;
    std::string PlacementId;
    Tarnwick::Api::AdFormat AdFormat = Tarnwick::Api::AdFormat::UnKnown;
    MediationController Controller;
    Core::AdsGlobalConfig AdsGlobalConfig;
    double FloorPrice = 0;
    bool AdSlotConsumed = false;

    const std::string& Scene() const { return _scene; }
    // "cache" for a load the game did not ask for itself.
    std::string GetScene() const { return _callByUser ? _scene : std::string("cache"); }
    bool CallByUser() const { return _callByUser; }
    void SetCallByUser(bool callByUser) { _callByUser = callByUser; }
    // Takes "CallByUser" when the map holds it as a boolean.
    void MergeExtraParams(const std::map<std::string, std::any>& extraParams);

    // The key single clients are kept by: "interstitial", "reward", and for
    // banners "banner_<width>_<height>".
    virtual std::string AdFormatToKey() const;
    std::string ToString() const;

protected:
    std::string _scene;
    bool _callByUser = false;
};

// A banner load: where it shows and its size.
class BannerRequestParameter : public RequestParameter {
public:
    BannerRequestParameter(std::string scene, std::string placementId, std::shared_ptr<const Core::AdSize> adSize,
                           Tarnwick::Api::AdPosition adPosition)
        : RequestParameter(Tarnwick::Api::AdFormat::Banner, std::move(scene), std::move(placementId)),
          AdPosition(adPosition),
          AdSize(std::move(adSize)) {}

    Tarnwick::Api::AdPosition AdPosition = Tarnwick::Api::AdPosition::Bottom;
    std::shared_ptr<const Core::AdSize> AdSize;

    std::string AdFormatToKey() const override;
};

using RequestParameterPtr = std::shared_ptr<RequestParameter>;

}  // namespace Tarnwick::Core::Api
