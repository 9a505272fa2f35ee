/*
 * Sends an event when an impression's revenue passes a configured threshold, once per threshold
 * for good. Bind hands the current lists to the stored record; Collect then checks the list for
 * all formats, followed by the one for the impression's own format, and saves if either fired.
 * Fired thresholds belong to each list, so one impression can fire the same value in both.
 */
#include "analytics/events/ECpmCollector.h"

#include <stdexcept>

#include "analytics/events/UserValueEventLogger.h"
#include "core/analysis/IAnalysis.h"
#include "core/corvelle/Cv.h"
#include "engine/core/Format.h"
#include "engine/core/Number.h"
#include "engine/core/Random.h"

namespace Corvelle::Analysis {

using Plinthar::GameServices::LogLevel;

const char* ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "Banner";
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Reward: return "Reward";
    }
    // Reached only by a value outside the enum, which Collect may log before it throws.
    return "";
}

std::vector<double> ECpmInfo::PeekRevenue(double revenue) const {
    std::vector<double> out;
    if (!ECpmCondition) {
        UserValueEventLogger::Log("[" + key + "] ECpmCondition is null", LogLevel::Debug);
        return out;
    }
    for (double threshold : *ECpmCondition) {
        // Strictly below: with thresholds 0.01, 0.05 and 0.1, a revenue of 0.05 yields only 0.01.
        if (threshold < revenue && !IsAced(threshold)) out.push_back(threshold);
    }
    return out;
}

bool ECpmInfo::CheckRevenue(double revenue, IAnalysis* analysis) {
    bool sent = false;
    // The loop runs over a returned copy, so marking thresholds as fired does not disturb it.
    for (double threshold : PeekRevenue(revenue)) {
        // Tested again: a threshold listed twice fires once.
        if (!aced_.insert(threshold).second) continue;
        SendEvent(revenue, threshold, analysis);
        sent = true;
    }
    return sent;
}

std::string ECpmInfo::GetEventName(double threshold) const {
    std::string text = engine::ToString(threshold, "R");
    for (auto& c : text) {
        if (c == '.') c = '_';
    }
    return key + "_exceed_" + text;
}

void ECpmInfo::SendEvent(double revenue, double threshold, IAnalysis* analysis) const {
    const auto name = GetEventName(threshold);
    UserValueEventLogger::Log("[" + name + "] Ac", LogLevel::Info);
    if (analysis) analysis->SendEvent(name, false, {EventParameter("value", revenue)});
}

ECpmRecord::ECpmRecord() : Analysis(Core::Cv::Resolve<IAnalysis>()) {}

// An absent condition leaves the lists alone, but a list absent from a given condition is reset
// and fires nothing. Fired thresholds are kept, so one that returns in a later configuration does
// not fire again.
void ECpmRecord::Init(const std::optional<Analysis::ECpmCondition>& condition) {
    if (!condition) return;
    interstitialInfo.ECpmCondition = condition->interstitial_ecpm_threshold;
    bannerInfo.ECpmCondition = condition->banner_ecpm_threshold;
    rewardedInfo.ECpmCondition = condition->rewarded_ecpm_threshold;
    eCpmInfo.ECpmCondition = condition->ecpm_threshold;
}

// Collect does not test IsAvailable itself; before a bind the lists are absent, so nothing fires.
void ECpmCollector::Bind(const Analysis::ECpmCondition& condition) {
    RecordStorage.Data().Init(condition);
    IsAvailable = true;
}

void ECpmCollector::Collect(double revenue, AdFormat adFormat) {
    // In inner debug the caller's revenue is replaced by a random one, and thresholds fired by it
    // are recorded like any others.
    if (Core::Cv::IsInnerDebug()) {
        revenue = engine::Random::Range(0.01f, 1.0f);
        UserValueEventLogger::Log(engine::Format(" eCPM : AdFormat:{0}, [Debug]Revenue:{1}", ToString(adFormat), revenue),
                                  LogLevel::Info);
    }
    auto& record = RecordStorage.Data();
    bool sent = record.CheckECpmRevenue(revenue);
    switch (adFormat) {
        // The check stands left of the "||" so that it runs even when the all-format list has
        // fired; the other way round it would be skipped.
        case AdFormat::Reward: sent = record.CheckRewardedRevenue(revenue) || sent; break;
        case AdFormat::Interstitial: sent = record.CheckInterstitialRevenue(revenue) || sent; break;
        case AdFormat::Banner: sent = record.CheckBannerRevenue(revenue) || sent; break;
        default:
            // What the all-format list fired stays fired.
            if (sent) Commit();
            throw std::out_of_range("adFormat");
    }
    if (sent) Commit();
}

}  // namespace Corvelle::Analysis
