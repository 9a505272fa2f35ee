/*
 * Keeps what attribution sources report about the player in one JSON archive and decides when a
 * reported campaign reaches a subscriber. Store opens the archive on first use into a shared slot;
 * getters and setters work through Data, and a setter that changes something saves at once. The
 * campaign services call CampaignExtensions::Cached to replay a stored name and Return to offer a
 * new one. Return accepts only the first usable name for a platform and stores it before calling
 * back.
 */
#include "analytics/attribution/AttributionStorage.h"

#include <algorithm>
#include <stdexcept>

#include "analytics/AnalysisSetting.h"
#include "analytics/android/HttpUtils.h"
#include "archive/Archives.h"
#include "core/analysis/IAnalysis.h"
#include "core/corvelle/Cv.h"
#include "core/logging/LogUtils.h"
#include "engine/core/Format.h"

namespace Corvelle::Analysis {
namespace {

std::shared_ptr<Plinthar::Archive::IJsonArchive<AttributionData>>& Slot() {
    static std::shared_ptr<Plinthar::Archive::IJsonArchive<AttributionData>> store;
    return store;
}

// Points into the given data, so a write through the result changes that data itself. A platform
// outside the enum gives null, which GetCampaign turns into an absent value and SetCampaign into
// an exception.
std::optional<std::string>* FieldOf(AttributionData& data, AttributionPlatform platform) {
    switch (platform) {
        case AttributionPlatform::AppsFlyer: return &data.appsFlyer;
        case AttributionPlatform::Adjust: return &data.adjust;
        case AttributionPlatform::Firebase: return &data.firebase;
        case AttributionPlatform::Facebook: return &data.facebook;
    }
    return nullptr;
}

bool Empty(const std::optional<std::string>& text) { return !text || text->empty(); }

// Lowers ASCII letters only; other bytes stay as they are, so UTF-8 text is kept intact and the
// result does not depend on the locale.
std::string Lower(std::string text) {
    for (auto& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

std::string ToString(AttributionPlatform platform) {
    switch (platform) {
        case AttributionPlatform::AppsFlyer: return "AppsFlyer";
        case AttributionPlatform::Adjust: return "Adjust";
        case AttributionPlatform::Firebase: return "Firebase";
        case AttributionPlatform::Facebook: return "Facebook";
    }
    return std::to_string(static_cast<int>(platform));
}

std::shared_ptr<Plinthar::GameServices::ILogger> AttributionStorage::Logger() {
    return Plinthar::GameServices::LogUtils::Provide("AttributionStorage", AnalysisSetting::LoadSettings()->LogLevel());
}

std::shared_ptr<Plinthar::Archive::IJsonArchive<AttributionData>> AttributionStorage::Store() {
    auto& store = Slot();
    if (!store) {
        store = Plinthar::Archive::Archives::GetJsonArchive<AttributionData>("Cv_ANALYSIS_CAMPAIGN");
        // An archive that opens without a value gets a default one, so Data has something to refer
        // to.
        if (!store->MemoryValue()) store->SetValue(AttributionData{});
    }
    return store;
}

void AttributionStorage::Reset() { Slot().reset(); }

// Store fills in the default only when it opens the archive, so an open archive without a value is
// filled here.
AttributionData& AttributionStorage::Data() {
    auto* value = Store()->MemoryValue();
    if (!value) {
        Store()->SetValue(AttributionData{});
        value = Store()->MemoryValue();
    }
    return *value;
}

void AttributionStorage::Save() { Store()->Save().Forget(); }

bool AttributionStorage::CampaignUser() { return Data().campaignUser; }

std::optional<std::string> AttributionStorage::GetCampaign(AttributionPlatform platform) {
    auto* field = FieldOf(Data(), platform);
    return field ? *field : std::nullopt;
}

// The platform is checked before the text, so an unknown platform throws even with an empty
// campaign. An existing name is overwritten here; the once-only rule is kept by
// CampaignExtensions::Return.
void AttributionStorage::SetCampaign(AttributionPlatform platform, const std::optional<std::string>& campaign) {
    auto* field = FieldOf(Data(), platform);
    if (!field) throw std::out_of_range("platform");
    if (Empty(campaign)) return;
    *field = campaign;
    Save();
}

void AttributionStorage::RecordCampaignUserFlag(AttributionPlatform platform, const std::string& campaign) {
    auto& data = Data();
    if (data.campaignUser) return;
    if (Lower(campaign) == "organic") return;
    // Set before the event goes out, so a later call stops at the check above. The flag is kept
    // even when no IAnalysis is resolved, and the event is then not sent later.
    data.campaignUser = true;
    if (auto logger = Logger()) {
        logger->Log(engine::Format("确认此用户为 Campaign 用户，确认平台为 {0}，确认值为 {1}", ToString(platform), campaign),
                    Plinthar::GameServices::LogLevel::Info);
    }
    Save();
    if (auto* analysis = Core::Cv::Resolve<IAnalysis>()) {
        AnalysisExtension::SendEvent(analysis, "lib_campaign_user",
                                     {{"campaign", HttpUtils::SubMaxLength(campaign, 100)}});
    }
}

std::optional<std::string> AttributionStorage::GetClientId() { return Data().clientId; }

void AttributionStorage::SetClientId(const std::optional<std::string>& clientId) {
    if (Empty(clientId) || *clientId == ZeroId) return;
    Data().clientId = clientId;
    Save();
}

std::optional<std::string> AttributionStorage::GetAdId() { return Data().adId; }

std::optional<std::string> AttributionStorage::GetCachedAnalyticsInstanceId() { return Data().analyticsInstanceId; }

void AttributionStorage::SetCachedAnalyticsInstanceId(const std::optional<std::string>& instanceId) {
    if (Empty(instanceId)) return;
    Data().analyticsInstanceId = instanceId;
    Save();
}

const std::vector<std::string>& CampaignExtensions::EmptyCampaigns() {
    static const std::vector<std::string> placeholders{"null", "none", "empty"};
    return placeholders;
}

void CampaignExtensions::Return(const CampaignCallback& callback, AttributionPlatform platform,
                                const std::optional<std::string>& campaign) {
    if (Empty(campaign)) return;
    const auto& placeholders = EmptyCampaigns();
    // Compared in lower case, so "None" is dropped too and leaves the slot free for a real name.
    if (std::find(placeholders.begin(), placeholders.end(), Lower(*campaign)) != placeholders.end()) return;
    // The first name wins: once "spring" is stored, a later "summer" is neither stored nor handed
    // on.
    if (!Empty(AttributionStorage::GetCampaign(platform))) return;
    // Stored first, so a callback that calls GetCampaign already finds the name.
    AttributionStorage::SetCampaign(platform, campaign);
    if (callback) callback({platform, CampaignState::SdkReturned, *campaign});
}

void CampaignExtensions::Cached(const CampaignCallback& callback, AttributionPlatform platform) {
    if (!callback) return;
    auto stored = AttributionStorage::GetCampaign(platform);
    if (!Empty(stored)) callback({platform, CampaignState::Cached, *stored});
}

}  // namespace Corvelle::Analysis
