#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/corvelle/JsonStorage.h"
#include "engine/core/Record.h"

namespace Corvelle::Analysis {

class IAnalysis;

// The value reporter's own ad formats (the mediation's without UnKnown).
enum class AdFormat { Banner = 0, Interstitial = 1, Reward = 2 };
const char* ToString(AdFormat format);

// The eCPM thresholds of one start, from remote configuration; a missing
// list stays absent.
struct ECpmCondition {
    std::optional<std::vector<double>> interstitial_ecpm_threshold;
    std::optional<std::vector<double>> rewarded_ecpm_threshold;
    std::optional<std::vector<double>> banner_ecpm_threshold;
    std::optional<std::vector<double>> ecpm_threshold;

    QM_FIELDS(ECpmCondition, interstitial_ecpm_threshold, rewarded_ecpm_threshold, banner_ecpm_threshold,
              ecpm_threshold)
};

// One threshold list and the thresholds of it that have fired, for good.
class ECpmInfo {
public:
    ECpmInfo() = default;
    explicit ECpmInfo(std::string listKey) : key(std::move(listKey)) {}

    std::string key;
    std::optional<std::vector<double>> acedRevenues;
    // The current list; never stored.
    std::optional<std::vector<double>> ECpmCondition;

    bool IsAced(double threshold) const { return aced_.count(threshold) != 0; }
    // The thresholds strictly below the revenue that have not fired, in list order.
    std::vector<double> PeekRevenue(double revenue) const;
    // Fires every such threshold; true when any did.
    bool CheckRevenue(double revenue, IAnalysis* analysis);
    void SendEvent(double revenue, double threshold, IAnalysis* analysis) const;
    // "{key}_exceed_{threshold}", the threshold's shortest round-trip text
    // with "." as "_": interstitial_ecpm_exceed_0_05.
    std::string GetEventName(double threshold) const;

    void OnBeforeSerialize() { acedRevenues = std::vector<double>(aced_.begin(), aced_.end()); }
    void OnAfterDeserialize() {
        if (acedRevenues) aced_ = std::set<double>(acedRevenues->begin(), acedRevenues->end());
    }

    QM_FIELDS(ECpmInfo, key, acedRevenues)

private:
    std::set<double> aced_;
};

// The eCPM record file.
class ECpmRecord {
public:
    ECpmRecord();

    ECpmInfo interstitialInfo{"interstitial_ecpm"};
    ECpmInfo rewardedInfo{"rewarded_ecpm"};
    ECpmInfo bannerInfo{"banner_ecpm"};
    ECpmInfo eCpmInfo{"ecpm"};
    IAnalysis* Analysis = nullptr;

    void Init(const std::optional<Analysis::ECpmCondition>& condition);
    bool CheckECpmRevenue(double revenue) { return eCpmInfo.CheckRevenue(revenue, Analysis); }
    bool CheckInterstitialRevenue(double revenue) { return interstitialInfo.CheckRevenue(revenue, Analysis); }
    bool CheckRewardedRevenue(double revenue) { return rewardedInfo.CheckRevenue(revenue, Analysis); }
    bool CheckBannerRevenue(double revenue) { return bannerInfo.CheckRevenue(revenue, Analysis); }

    QM_FIELDS(ECpmRecord, interstitialInfo, rewardedInfo, bannerInfo, eCpmInfo)
};

// Sends an event the first time one impression's revenue exceeds each
// configured threshold; unavailable until a condition is bound.
class ECpmCollector {
public:
    explicit ECpmCollector(std::string recordPath) : RecordStorage(std::move(recordPath)) {}

    Core::JsonStorage<ECpmRecord> RecordStorage;
    bool IsAvailable = false;

    void Bind(const Analysis::ECpmCondition& condition);
    // Throws std::out_of_range ("adFormat") for a format outside the three,
    // after the all-format list has been checked.
    void Collect(double revenue, AdFormat adFormat);
    void Commit() { RecordStorage.Save(); }
};

}  // namespace Corvelle::Analysis
