/*
 * Sends one-off analytics events when the values of the ads a player has seen meet remotely
 * configured rules. Each ad load or impression passes through OnAdValue, which records the value
 * and then tests the rules for that ad type and mode. StartHandle supplies the rules and tests
 * them all once against what is already recorded. The methods share one static State, set up by
 * EnsureStarted on first use, and a frame handler writes changed archives at intervals. Names of
 * sent events are archived, so an event is not repeated in later sessions.
 */
#include "analytics/events/UserEcpmTagHandler.h"

#include <algorithm>

#include "analytics/events/MediationAdEvents.h"
#include "analytics/events/ReporterPreference.h"
#include "analytics/events/UserTagEventLogger.h"
#include "analytics/remoteconfig/IRemoteConfig.h"
#include "archive/Archives.h"
#include "core/analysis/IAnalysis.h"
#include "core/corvelle/Cv.h"
#include "core/threading/FrameContext.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"

namespace Corvelle::Analysis {

using Plinthar::Archive::Archives;
using Plinthar::Archive::IJsonArchive;
using Plinthar::GameServices::LogLevel;

namespace {

// Stored lists are found by this name. Under another name they would not be read, and events
// already sent would go out again.
constexpr const char* kReportedArchive = "Cv_Ecpm_Events";
// The order matters: when IsMatchedCondition answers from a stored extreme, the first type here
// that the rule covers decides the result.
constexpr AdType kTestTypes[] = {AdType::Banner, AdType::Interstitial, AdType::Native, AdType::Reward, AdType::Unknown};

struct State {
    bool started = false;
    std::set<std::string> reportedEvents;
    std::map<std::string, std::shared_ptr<UserEcpmTagHandler::Archive>> ecpmRecords;
    // Names of archives changed since the last write, each one a key of ecpmRecords. A set, so
    // many ads of one kind within an interval lead to one save.
    std::set<std::string> pendingArchives;
    double lastWriteTime = 0;
    std::int64_t firstOpenTime = 0;
    // Empty until StartHandle has compiled a configuration. Until then values are recorded but
    // FilterConditions returns nothing, so no rule is tested.
    std::optional<std::vector<EcpmConfig>> conditions;
    engine::EventHandle update = 0, fill = 0, impression = 0;
};

State& S() {
    static State state;
    return state;
}

void Debug(const std::string& text) { UserTagEventLogger::Log(text, LogLevel::Debug); }

// Serves as the archive's name and as its key in both ecpmRecords and pendingArchives. The uses
// must agree, or OnUpdate would not find the archive to save.
std::string ArchiveName(AdType adType, AcquisitionMode mode) {
    return engine::Format("Cv_{0}_{1}", ToString(adType), ToString(mode));
}

void OnAdValue(const Tarnwick::Api::AdInfo* info, AcquisitionMode mode) {
    if (!info) return;
    const AdType type = AdTypeExtension::To(info->AdFormat);
    // Recording comes before matching so that the value just received counts towards the rules
    // tested below.
    UserEcpmTagHandler::RecordAdValue(type, mode, info->AdValue.Value);
    auto rules = UserEcpmTagHandler::FilterConditions(type, mode);
    if (!rules.empty()) UserEcpmTagHandler::StartMatch(rules);
}

}  // namespace

const std::set<std::string>& UserEcpmTagHandler::ReportedEvents() { return S().reportedEvents; }

void UserEcpmTagHandler::EnsureStarted() {
    auto& s = S();
    if (s.started) return;
    // Set before the registrations, so a nested call returns at once and the handlers are added a
    // single time.
    s.started = true;
    s.update = Plinthar::GameServices::FrameContext::Instance().AddUpdateHandler([] { OnUpdate(); });
    // GetArchive calls EnsureStarted first, so this creator is registered before any record
    // archive is requested.
    Archives::RegisterObjectArchiveCreator<EcpmArchive>(".bytes", std::make_shared<EcpmArchiveDelegate>());
    if (auto stored = Archives::GetJsonArchive<AnalysisEventsContainer>(kReportedArchive)->Value()) {
        s.reportedEvents = stored->Events();
    }
    auto& events = MediationAdEvents::Instance();
    s.fill = events.OnWinnerAdLoadedEvent.Add([](const Tarnwick::Api::AdInfo* info) { OnAdFill(info); });
    s.impression = events.OnAdRevenuePaidEvent.Add([](const Tarnwick::Api::AdInfo* info) { OnAdImpression(info); });
}

void UserEcpmTagHandler::Reset() {
    auto& s = S();
    // The handles live in the state replaced below, so the handlers have to be removed first. If
    // nothing was started, the handles are still 0 and there is nothing to remove.
    if (s.started) {
        Plinthar::GameServices::FrameContext::Instance().RemoveUpdateHandler(s.update);
        MediationAdEvents::Instance().OnWinnerAdLoadedEvent.Remove(s.fill);
        MediationAdEvents::Instance().OnAdRevenuePaidEvent.Remove(s.impression);
    }
    s = State{};
}

void UserEcpmTagHandler::StartHandle(RemoteConfig::IRemoteConfig* config, std::int64_t firstOpenTime) {
    EnsureStarted();
    // Must be set before StartMatch, because rules with a time limit count their hours from it.
    S().firstOpenTime = firstOpenTime;
    Debug("Initialize UserEcpmTagHandler.");
    const std::string value =
        config ? config->GetValue("user_ecpm_event_config", RemoteConfig::RemoteSource::Firebase).StringValue() : "";
    UserTagEventLogger::Log("user_ecpm_event_config = " + value + ".", LogLevel::Info);
    // With no configuration the method stops here, while the handlers added by EnsureStarted go on
    // recording values.
    if (value.empty()) return;
    S().conditions = EcpmCondition::CompileCondition(value);
    // Values recorded before the rules arrived were tested against nothing, so every rule is tried
    // once now. If compiling gave no rules, StartMatch gets an empty list and only logs.
    StartMatch(S().conditions.value_or(std::vector<EcpmConfig>{}));
}

void UserEcpmTagHandler::OnAdFill(const Tarnwick::Api::AdInfo* info) { OnAdValue(info, AcquisitionMode::Fill); }

void UserEcpmTagHandler::OnAdImpression(const Tarnwick::Api::AdInfo* info) { OnAdValue(info, AcquisitionMode::Impression); }

// Keeps a value in two forms: the running maximum and minimum per type and mode, and a capped list
// of timed records. The extremes answer rules without limits even after a record has left the
// list; the list serves rules limited by count or time. Nothing is written to the archive here, it
// is only marked for OnUpdate.
void UserEcpmTagHandler::RecordAdValue(AdType adType, AcquisitionMode mode, std::int64_t value) {
    Debug(engine::Format("receive---{0}--{1}---valued=>{2}", ToString(adType), ToString(mode), value));
    if (ReporterPreference::GetMaxValue(adType, mode) < value) ReporterPreference::SetMaxValue(adType, mode, value);
    // Kept as the rules read it: with a stored 0, positive values never lower it.
    if (value < ReporterPreference::GetMinValue(adType, mode)) ReporterPreference::SetMinValue(adType, mode, value);
    auto archive = GetArchive(adType, mode);
    if (!archive->MemoryValue()) archive->SetValue(EcpmArchive{});
    auto& records = archive->MemoryValue()->Records;
    // The first values stay for rules on the oldest ones.
    if (records.size() >= MaxRecords) records.erase(records.begin() + RemovedPosition);
    records.push_back({static_cast<std::int32_t>(adType), value, Core::TimeUtil::TimeMilliseconds()});
    S().pendingArchives.insert(ArchiveName(adType, mode));
}

// Returns copies of the rules, so the list handed to StartMatch does not depend on the stored
// conditions.
std::vector<EcpmConfig> UserEcpmTagHandler::FilterConditions(AdType adType, AcquisitionMode mode) {
    std::vector<EcpmConfig> out;
    if (!S().conditions) return out;
    for (const auto& rule : *S().conditions) {
        if (AdTypeExtension::Has(rule.ADType, adType) && rule.ADValueAcquisitionMode == mode) out.push_back(rule);
    }
    return out;
}

// Each archive is requested once and then served from the map. OnUpdate saves through the same
// map, so an archive obtained elsewhere would not be written by it.
std::shared_ptr<UserEcpmTagHandler::Archive> UserEcpmTagHandler::GetArchive(AdType adType, AcquisitionMode mode) {
    EnsureStarted();
    const auto name = ArchiveName(adType, mode);
    auto& records = S().ecpmRecords;
    if (auto it = records.find(name); it != records.end()) return it->second;
    auto archive = Archives::GetArchive<Archive>(name);
    records[name] = archive;
    const auto* value = archive->MemoryValue();
    UserTagEventLogger::Log(engine::Format("获取历史归档[{0}].count=[{1}]", name,
                                           static_cast<std::int64_t>(value ? value->Records.size() : 0)),
                            LogLevel::Info);
    return archive;
}

void UserEcpmTagHandler::OnUpdate() {
    auto& s = S();
    // Unscaled time keeps the interval in real seconds when the game is paused or slowed.
    const double now = engine::Time::UnscaledTime();
    if (now - s.lastWriteTime < SaveIntervalSeconds) return;
    // Stamped even when nothing is pending. The interval therefore runs on its own and is not
    // restarted by a new value, which waits for the next tick at most.
    s.lastWriteTime = now;
    if (s.pendingArchives.empty()) return;
    auto names = std::move(s.pendingArchives);
    // A moved-from set is valid but its content is unspecified, so it is cleared explicitly before
    // new names are added.
    s.pendingArchives.clear();
    for (const auto& name : names) {
        if (auto it = s.ecpmRecords.find(name); it != s.ecpmRecords.end()) it->second->Save().Forget();
    }
}

// Tests each rule that has not been reported yet and sends its event on a match. The whole set of
// sent names is stored once after the loop, and only if something was sent.
void UserEcpmTagHandler::StartMatch(const std::vector<EcpmConfig>& rules) {
    if (rules.empty()) {
        Debug("========================开始匹配，Conditions为空=========================");
        return;
    }
    Debug(engine::Format("========================开始匹配，Conditions[{0}]========================",
                         static_cast<std::int64_t>(rules.size())));
    auto* analysis = Core::Cv::Resolve<IAnalysis>();
    auto& reported = S().reportedEvents;
    bool sent = false;
    // One buffer for the whole loop, so its memory is reused. IsMatchedCondition clears it before
    // filling it.
    std::vector<EcpmRecord> temp;
    for (const auto& rule : rules) {
        if (reported.count(rule.EventName)) {
            Debug(rule.EventName + " 已上报过，不再上报");
            continue;
        }
        if (IsMatchedCondition(temp, rule)) {
            Debug(rule.EventName + " 匹配成功");
            AnalysisExtension::SendEvent(analysis, rule.EventName);
            // Added inside the loop, so a second rule with the same event name in this list is
            // skipped by the check above.
            reported.insert(rule.EventName);
            sent = true;
        } else {
            Debug(rule.EventName + " 不匹配");
        }
    }
    if (sent) {
        auto archive = Archives::GetJsonArchive<AnalysisEventsContainer>(kReportedArchive);
        archive->SetValue(AnalysisEventsContainer{{reported.begin(), reported.end()}});
        archive->Save().Forget();
    }
    Debug("========================匹配完成========================");
}

// Answers a rule from the stored maximum or minimum when it has no limits and its method allows
// that. Otherwise it merges the records of the covered types, sorts them by time, cuts them by
// count, then by time, and leaves the comparison to CalculationMethodMatch. tempRecords is scratch
// space whose earlier content is lost.
bool UserEcpmTagHandler::IsMatchedCondition(std::vector<EcpmRecord>& tempRecords, const EcpmConfig& rule) {
    const auto& name = rule.EventName;
    const auto mode = rule.ADValueAcquisitionMode;
    // The record list is capped and may have lost the highest value, while the stored maximum is
    // updated for every new high. A rule over all time therefore reads the stored figure.
    if (CalculationMethodExtension::IsUnLimitedMethod(rule.CalculationMethod) && rule.IsTimeUnlimited() &&
        rule.IsTimesUnlimited()) {
        for (AdType type : kTestTypes) {
            if (!AdTypeExtension::Has(rule.ADType, type)) continue;
            const char* typeName = ToString(type);
            if (rule.CalculationMethod == CalculationMethod::MinUnder) {
                const auto stored = static_cast<float>(ReporterPreference::GetMinValue(type, mode));
                const bool matched = rule.EcpmThreshold > stored;
                Debug(engine::Format(matched ? "{0} minValue = {1} < threshold [{2}],{3} -> success!"
                                             : "{0} minValue = {1} >= threshold [{2}],{3} -> failed!",
                                     typeName, stored, rule.EcpmThreshold, name));
                return matched;
            }
            const auto stored = static_cast<float>(ReporterPreference::GetMaxValue(type, mode));
            const bool matched = rule.EcpmThreshold < stored;
            Debug(engine::Format(matched ? "{0} maxValue = {1} > threshold [{2}],{3} -> success!"
                                         : "{0} maxValue = {1} <= threshold [{2}],{3} -> failed!",
                                 typeName, stored, rule.EcpmThreshold, name));
            return matched;
        }
    }
    tempRecords.clear();
    for (AdType type : kTestTypes) {
        if (!AdTypeExtension::Has(rule.ADType, type)) continue;
        auto archive = GetArchive(type, mode);
        const auto* value = archive->MemoryValue();
        const std::size_t added = value ? value->Records.size() : 0;
        if (value) tempRecords.insert(tempRecords.end(), value->Records.begin(), value->Records.end());
        Debug(engine::Format("{0} -> {1} matches {2},add it's record [{3}].", name, ToString(type), rule.ADType,
                             static_cast<std::int64_t>(added)));
    }
    // Records were appended type by type, so they must be put in time order before oldest or
    // newest can be cut. The stable sort keeps records with equal timestamps in the order they
    // were added.
    std::stable_sort(tempRecords.begin(), tempRecords.end(),
                     [](const EcpmRecord& a, const EcpmRecord& b) { return a.Timestamp < b.Timestamp; });
    Debug(name + " -> Sort by timestamp.");
    // A positive limit keeps the oldest records, a negative one the newest, and 0 keeps them all.
    // Of five records, a limit of 3 leaves the first three and a limit of -2 the last two.
    if (rule.TimesLimit > 0) {
        if (tempRecords.size() > static_cast<std::size_t>(rule.TimesLimit)) tempRecords.resize(rule.TimesLimit);
        Debug(engine::Format("{0} -> 提取前 {1} 个.", name, rule.TimesLimit));
    } else if (rule.TimesLimit < 0) {
        // Widened to 64 bits before the sign is changed, because the lowest 32-bit value has no
        // positive counterpart in 32 bits.
        const auto newest = static_cast<std::size_t>(-static_cast<std::int64_t>(rule.TimesLimit));
        if (tempRecords.size() > newest) {
            tempRecords.erase(tempRecords.begin(), tempRecords.end() - static_cast<std::ptrdiff_t>(newest));
            Debug(engine::Format("{0} -> 提取近 {1} 个.", name, static_cast<std::int64_t>(newest)));
        }
    }
    if (!rule.IsTimeUnlimited()) {
        // TimeLimit is in hours and the timestamps in milliseconds. With a first open at 1,000,000
        // and a limit of 2, the end is 8,200,000, and a record at exactly that time stays. This
        // runs after the cut by count, so fewer records than TimesLimit may remain.
        const std::int64_t endTime = S().firstOpenTime + static_cast<std::int64_t>(rule.TimeLimit) * 3'600'000;
        std::erase_if(tempRecords, [&](const EcpmRecord& r) { return r.Timestamp > endTime; });
        Debug(engine::Format("{0} ->过滤时间 <= EndTime[{1}].", name, endTime));
    }
    const bool result = CalculationMethodMatch::Match(rule.CalculationMethod, tempRecords, rule.EcpmThreshold);
    Debug(engine::Format("{0} -> 计算方式 {1} =>{2}", name, ToString(rule.CalculationMethod), result));
    return result;
}

// Sums as double, so integer division does not cut the fraction: 10 and 15 give 12.5. The early
// return for an empty list avoids dividing by zero.
double CalculationMethodMatch::GetAverage(const std::vector<EcpmRecord>& records) {
    if (records.empty()) return 0;
    double sum = 0;
    for (const auto& r : records) sum += static_cast<double>(r.Value);
    return sum / static_cast<double>(records.size());
}

// The "over" methods include the threshold and the "under" methods exclude it. Values 10, 20 and
// 60 average 30, so with a threshold of 30 AverageOverTop holds and AverageUnder does not. Unknown
// matches nothing.
bool CalculationMethodMatch::Match(CalculationMethod method, const std::vector<EcpmRecord>& records, float threshold) {
    const bool debug = UserTagEventLogger::Enabled(LogLevel::Debug);
    const double t = threshold;
    auto byValue = [](const EcpmRecord& a, const EcpmRecord& b) { return a.Value < b.Value; };
    switch (method) {
        case CalculationMethod::MaxOverTop: {
            // On an empty list max_element returns the end iterator, which must not be
            // dereferenced. MinUnder needs the same check.
            if (records.empty()) return false;
            const double max = static_cast<double>(std::max_element(records.begin(), records.end(), byValue)->Value);
            if (debug) Debug(engine::Format("当前记录最大值 ：{0},比较值 : {1}", max, threshold));
            return max >= t;
        }
        case CalculationMethod::MinUnder: {
            if (records.empty()) return false;
            const double min = static_cast<double>(std::min_element(records.begin(), records.end(), byValue)->Value);
            if (debug) Debug(engine::Format("当前记录最小值 ：{0},比较值 : {1}", min, threshold));
            return min < t;
        }
        case CalculationMethod::AverageOverTop: {
            const double average = GetAverage(records);
            if (debug) Debug(engine::Format("当前记录平均值 ：{0},比较大值 : {1}", average, threshold));
            return average >= t;
        }
        case CalculationMethod::AverageUnder: {
            // No records give an average of 0, which is under any positive threshold, so the
            // result is then true, unlike MinUnder.
            const double average = GetAverage(records);
            if (debug) Debug(engine::Format("当前记录平均值 ：{0},比较小值 : {1}", average, threshold));
            return average < t;
        }
        case CalculationMethod::Unknown: return false;
    }
    return false;
}

}  // namespace Corvelle::Analysis
