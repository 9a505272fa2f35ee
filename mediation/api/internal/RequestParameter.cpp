/*
 * Gives each load its key and takes copies of the configuration it will run on, then offers text
 * forms of the request. Because the controller and the global configuration are copied in the
 * constructor, a load already made doesn't see a later change of the session's data.
 */
#include "mediation/api/internal/RequestParameter.h"

#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "mediation/api/internal/DefaultRequestKeyGenerator.h"
#include "mediation/api/internal/MediationApiImpl.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/utils/Extensions.h"

namespace Tarnwick::Core::Api {
namespace {

std::string LowerFormatName(Tarnwick::Api::AdFormat format) {
    auto name = Tarnwick::Api::ToString(format);
    for (auto& c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

}  // namespace

IRequestKeyGenerator& RequestParameter::Generator() {
    static DefaultRequestKeyGenerator generator;
    return generator;
}

RequestParameter::RequestParameter(Tarnwick::Api::AdFormat adFormat, std::string scene, std::string placementId)
    : RequestKey(Generator().GenerateRequestKey()),
      PlacementId(std::move(placementId)),
      AdFormat(adFormat),
      _scene(std::move(scene)) {
    // Before the mediation is made there is no configuration to find.
    if (auto* mediation = Mediation::Current()) {
        auto& api = mediation->MediationApiImpl();
        // Reads the member, since the constructor's argument was already moved from in the
        // initialiser list.
        Controller = api.FindControllerForPlacementId(PlacementId);
        AdsGlobalConfig = api.SessionAdsGlobalConfig();
    }
}

void RequestParameter::MergeExtraParams(const std::map<std::string, std::any>& extraParams) {
    bool callByUser = false;
    // Goes through a local, so a map without a usable value leaves the flag as it was.
    if (Extensions::TryGetValue(extraParams, KeyCallByUser, callByUser)) _callByUser = callByUser;
}

std::string RequestParameter::AdFormatToKey() const { return LowerFormatName(AdFormat); }

std::string BannerRequestParameter::AdFormatToKey() const {
    // A banner request without a size has none to key by.
    const int width = AdSize ? AdSize->Width() : 0;
    const int height = AdSize ? AdSize->Height() : 0;
    // A 320 by 50 banner gives "banner_320_50", and one without a size gives "banner_0_0".
    return engine::Format("{0}_{1}_{2}", LowerFormatName(AdFormat), width, height);
}

std::string RequestParameter::ToString() const {
    return engine::Format("{0}: {1}, Scene: {2}, {3}: {4}, {5}: {6}, {7}: {8}, {9}: {10}", "RequestKey", RequestKey,
                          _scene, "PlacementId", PlacementId, "AdFormat", Tarnwick::Api::ToString(AdFormat),
                          "Controller", Controller.ToString(), "AdsGlobalConfig", engine::ToJson(AdsGlobalConfig).dump());
}

}  // namespace Tarnwick::Core::Api
