#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "archive/ObjectArchiveKinds.h"
#include "core/logging/ILogger.h"
#include "engine/core/Record.h"

namespace Corvelle::Analysis {

// The attribution platforms (no value 0).
enum class AttributionPlatform { AppsFlyer = 1, Adjust = 2, Firebase = 3, Facebook = 4 };
std::string ToString(AttributionPlatform platform);

enum class CampaignState { Cached = 0, SdkReturned = 1 };

// A campaign a source reported, as the attribution module hears it.
struct CampaignObj {
    AttributionPlatform Platform = AttributionPlatform::AppsFlyer;
    Analysis::CampaignState CampaignState = Analysis::CampaignState::Cached;
    std::string Campaign;
};
using CampaignCallback = std::function<void(const CampaignObj&)>;

// What the attribution side has learnt about the player, across runs.
struct AttributionData {
    std::optional<std::string> clientId;
    std::optional<std::string> analyticsInstanceId;
    std::optional<std::string> adId;
    std::optional<std::string> facebook;
    std::optional<std::string> firebase;
    std::optional<std::string> adjust;
    std::optional<std::string> appsFlyer;
    bool campaignUser = false;
    QM_FIELDS(AttributionData, clientId, analyticsInstanceId, adId, facebook, firebase, adjust, appsFlyer,
              campaignUser)
};

// The JSON archive "Cv_ANALYSIS_CAMPAIGN". Each platform's campaign is kept
// once and never replaced; every change is saved at once, not awaited.
// Main thread.
class AttributionStorage {
public:
    static std::shared_ptr<Plinthar::Archive::IJsonArchive<AttributionData>> Store();
    static bool CampaignUser();
    static std::optional<std::string> GetCampaign(AttributionPlatform platform);
    // Absent or empty is ignored; a platform outside the four throws
    // std::out_of_range naming "platform".
    static void SetCampaign(AttributionPlatform platform, const std::optional<std::string>& campaign);
    // Marks the player once for a campaign that is not "organic" and sends
    // "lib_campaign_user".
    static void RecordCampaignUserFlag(AttributionPlatform platform, const std::string& campaign);

    static std::optional<std::string> GetClientId();
    // Absent, empty and the all-zero id are ignored.
    static void SetClientId(const std::optional<std::string>& clientId);
    static std::optional<std::string> GetAdId();
    static std::optional<std::string> GetCachedAnalyticsInstanceId();
    static void SetCachedAnalyticsInstanceId(const std::optional<std::string>& instanceId);

    static constexpr const char* ZeroId = "00000000-0000-0000-0000-000000000000";
    // Opens the archive again on next use (tests).
    static void Reset();

private:
    static AttributionData& Data();
    static void Save();
    static std::shared_ptr<Plinthar::GameServices::ILogger> Logger();
};

// When a reported campaign is stored and handed on.
class CampaignExtensions {
public:
    static const std::vector<std::string>& EmptyCampaigns();
    // A campaign just received: stored and handed on as SdkReturned once
    // per platform; placeholders ("null", "none", "empty") are ignored.
    static void Return(const CampaignCallback& callback, AttributionPlatform platform,
                       const std::optional<std::string>& campaign);
    // The stored campaign again, as Cached.
    static void Cached(const CampaignCallback& callback, AttributionPlatform platform);
};

}  // namespace Corvelle::Analysis
