// The per-day user-value recorder and the prediction request of BiReport.
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "analytics/android/AndroidPlatformService.h"
#include "core/analysis/IAnalysis.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonParse.h"
#include "engine/net/WebRequest.h"
#include "engine/tasks/Waits.h"
#include "game/common/GameUtils.h"
#include "game/data/DataCenter.h"
#include "game/data/GlobalTimer.h"
#include "game/data/config/LocalizationManager.h"
#include "game/data/records/BiReportData.h"
#include "game/services/ABTestManager.h"
#include "game/services/BiReport.h"

namespace {

bool Contains(const std::vector<int>& days, int day) { return std::find(days.begin(), days.end(), day) != days.end(); }

// Changes only ASCII a to z, independent of the locale, so "us" becomes "US" and any other byte
// passes through unchanged.
std::string Upper(std::string text) {
    for (auto& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

// Drops whatever was cached so far, so a call made after events have arrived but before LoadData
// loses their counts.
void BiReport::DataInit() {
    _cacheCount = 0;
    _day = -1;
    _cacheName.clear();
    _cacheEventNames.clear();
}

// Matches names exactly and alters only the record it is handed, so the caller has to store that
// record afterwards. Any other name leaves these four counters as they were and shows up in the
// totals alone.
void BiReport::CheckEventNameAndSetData(const std::string& name, UserValueStruct& record) {
    if (name == "bonus_word_swipe") {
        ++record.bonus_word_swipe_cnt;
    } else if (name == "invalid_swipe") {
        ++record.invalid_swipe_cnt;
    } else if (name == "target_word_swipe") {
        ++record.target_word_swipe_cnt;
    } else if (name == "game_win") {
        ++record.game_win_cnt;
    }
}

// Works in two phases. Until the first LoadData the day is unknown, so events are only cached;
// after it, each event updates the stored record of the current day, and outside the recorded days
// it is ignored.
void BiReport::OnSendEventCallback(const Corvelle::Analysis::EventInfo& e) {
    const int hash = GameUtils::GetHash(e.EventName);
    if (_isInit) {
        ++_cacheCount;
        _cacheName.insert(hash);
        _cacheEventNames.push_back(e.EventName);
        return;
    }
    if (!_isRecoed) return;
    auto& report = DataCenter::Instance().BiReportData();
    UserValueStruct record = report.GetUserValueRecords(_day).value_or(UserValueStruct{_day});
    ++record.event_count;
    // insert reports true only for a name not yet seen that day, so the distinct count moves and
    // the hash is stored just then. Events a, b, a give event_count 3 and event_distinct_count 2.
    if (_eventNameSet.insert(hash).second) {
        record.event_distinct_count = static_cast<int>(_eventNameSet.size());
        report.SetUserValueHash(hash);
    }
    CheckEventNameAndSetData(e.EventName, record);
    report.SetUserValueRecords(_day, record);
}

// Works out the current day, folds the cached events into its record and switches the callback
// from caching to direct recording. It runs at start and again through NewDay.
void BiReport::LoadData() {
    auto& report = DataCenter::Instance().BiReportData();
    const engine::DateTime install(report.GetInstallTime());
    _targetTime = GlobalTimer::GetNextTriggerTime(install);
    // Days are full 24-hour spans since the install time, not calendar dates: 1.9 days after
    // install is still day 1.
    _day = static_cast<int>(std::trunc((engine::DateTime::Now() - install).TotalDays()));
    engine::Debug::Log("[USER_VALUE]  day == " + std::to_string(_day));
    _isRecoed = Contains(_recordDays, _day);
    auto existing = report.GetUserValueRecords(_day);
    UserValueStruct record;
    if (existing) {
        record = *existing;
        if (_isRecoed) {
            record.event_count += _cacheCount;
            // Names stored by an earlier run today are joined with the cached ones in a set, so a
            // name seen in both runs counts once, while event_count simply adds up: 10 stored plus
            // 3 cached gives 13.
            _eventNameSet.insert(report.UserValueHash.begin(), report.UserValueHash.end());
            _eventNameSet.insert(_cacheName.begin(), _cacheName.end());
            record.event_distinct_count = static_cast<int>(_eventNameSet.size());
        }
    } else {
        // No record means the day is being loaded for the first time, so the stored hashes belong
        // to an earlier day and must not leak into this one's distinct count.
        report.ReSetUserValueHash();
        if (_isRecoed) {
            record.day_diff = _day;
            record.event_count = _cacheCount;
            record.event_distinct_count = static_cast<int>(_cacheName.size());
            _eventNameSet.insert(_cacheName.begin(), _cacheName.end());
        }
        // Day 0 is not a send day, as no finished day precedes it. A later start on the same day
        // finds the record saved below and does not come through here.
        if (Contains(_sendDays, _day)) _isNeedSend = true;
    }
    if (_isRecoed) {
        // Must run before the cache is cleared. Saving the record even with zero events marks the
        // day as already loaded.
        report.SetUserValueHash(_cacheName);
        report.SetUserValueRecords(_day, record);
    }
    _cacheCount = 0;
    _cacheName.clear();
    _cacheEventNames.clear();
    _isInit = false;
}

// Does nothing until the trigger time computed by the last LoadData; that call then moves both the
// day and the next trigger time on.
void BiReport::NewDay() {
    if (engine::DateTime::Now() < _targetTime) return;
    // Without this, names seen yesterday would not count as new today and would inflate the
    // distinct count.
    _eventNameSet.clear();
    LoadData();
}

void BiReport::TryGetUserValue() {
    if (_isNeedSend) PostUserValue();
}

std::string BiReport::CreatePostDataJson(bool isSend) const {
    auto& report = DataCenter::Instance().BiReportData();
    std::vector<UserValueStruct> events;
    // Stops at the current day or at the end of the list. On day 3 this yields days 0 to 3, or 0
    // to 2 when sending; on day 9 it yields all seven.
    for (std::size_t i = 0; i < _recordDays.size() && static_cast<int>(i) <= _day; ++i) {
        const int day = _recordDays[i];
        // Today's record is still growing, so a request carries finished days only.
        if (isSend && day == _day) break;
        // A day without a record still gets an entry, which keeps the day list free of gaps.
        events.push_back(report.GetUserValueRecords(day).value_or(UserValueStruct{day}));
    }
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.day_diff < b.day_diff; });

    nlohmann::ordered_json body;
    body["predict_day"] = events.size();
    body["game_id"] = "grid_quest";
    body["platform"] = ABTestManager::Instance().IsAndroid() ? "android" : "ios";
    body["version"] = engine::AppInfo::Version();
    body["uid"] = Corvelle::Analysis::ApplicationExtension::GetClientId().value_or("");
    body["fo_country"] = Upper(LocalizationManager::GetCountryCode());
    // Created explicitly as an array so that an empty list is written as [] and not as null.
    auto list = nlohmann::ordered_json::array();
    for (const auto& e : events) {
        list.push_back({{"day_diff", e.day_diff},
                        {"event_count", e.event_count},
                        {"event_distinct_count", e.event_distinct_count},
                        {"target_word_swipe_cnt", e.target_word_swipe_cnt},
                        {"invalid_swipe_cnt", e.invalid_swipe_cnt},
                        {"bonus_word_swipe_cnt", e.bonus_word_swipe_cnt},
                        {"game_win_cnt", e.game_win_cnt}});
    }
    body["events"] = std::move(list);
    // The replace handler swaps invalid UTF-8 for the replacement character; the default handler
    // would throw.
    return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void BiReport::PostUserValue() {
    if (_predictionHost.empty()) {
        engine::Debug::LogWarning("[USER_VALUE] no prediction host is set; nothing is sent.");
        return;
    }
    // The body is built before the request starts, so all retries send the same snapshot even if
    // events arrive meanwhile.
    std::string body = CreatePostDataJson(true);
    engine::Debug::Log("[USER_VALUE] [EVENT_SEND]  " + body);
    _postTask = PostUserValueAsync(_predictionHost + PredictPath, std::move(body));
    _postTask.Forget();
}

// Takes url and body by value because the coroutine outlives the caller's locals; its own copies
// stay valid across every suspension. It makes up to three attempts and ends at the first usable
// reply, whose status and weight are only logged.
engine::Task<> BiReport::PostUserValueAsync(std::string url, std::string body) {
    constexpr int attempts = 3;
    const engine::WebHeaders headers{{std::string("Content-Type"), std::string("application/json")}};
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        engine::Debug::Log(std::string("[USER_VALUE] 开始发送请求第 ") + std::to_string(attempt) + " 次");
        try {
            auto response = co_await engine::WebRequest::PostAsync(url, body, headers);
            if (response.Success) {
                engine::Debug::Log("[USER_VALUE] 请求成功: " + response.Text);
                auto reply = engine::ParseJson(response.Text);
                // A missing or wrongly typed field throws into the catch below, so a successful
                // response with an unusable body counts as a failed attempt and is retried.
                const std::string status = reply.at("status").get<std::string>();
                const double weight = reply.at("weight").get<double>();
                engine::Debug::Log("[USER_VALUE] 请求成功: success == " + status + "   weight == " +
                                   nlohmann::json(weight).dump());
                co_return;
            }
            engine::Debug::LogWarning("[USER_VALUE] 请求失败: " + response.Error);
        } catch (const std::exception& e) {
            engine::Debug::LogWarning(std::string("[USER_VALUE] 请求异常: ") + e.what());
        }
        // The wait sits after the try block because C++ forbids co_await inside a catch handler.
        // Both failure paths arrive here, and the last attempt skips the wait, so at most two
        // 3-second pauses occur.
        if (attempt < attempts) {
            engine::Debug::LogWarning("[USER_VALUE] 3秒后重新请求...");
            co_await engine::WaitForSeconds(3.0);
        } else {
            engine::Debug::LogWarning("[USER_VALUE] 多次尝试失败，不再请求!");
        }
    }
}
