/*
 * Turns the local wall clock into events by comparing its fields with those of the last change,
 * once per Update. Running stopwatches are kept as start times; pausing moves their elapsed time
 * into the report record reached through DataCenter, and resuming starts them afresh at the
 * current time. The remaining functions keep no state and convert between dates, Unix seconds, a
 * packed 16-bit date and display texts. Init must come before the first Update, as it sets the
 * fields and the midnight to compare with.
 */
#include "game/data/GlobalTimer.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Number.h"
#include "game/data/DataCenter.h"
#include "game/data/records/BiReportData.h"

using engine::DateTime;
using engine::TimeSpan;

// Taking the fields from the current time keeps the first Update from raising events merely
// because they still hold -1.
void GlobalTimer::Init() {
    targetTime_ = GetTomorrowTime();
    DateTime now = DateTime::Now();
    lastSecond = now.Second();
    lastMinute = now.Minute();
    lastHour = now.Hour();
    lastUpdateTime_ = now;
}

void GlobalTimer::Update() {
    DateTime now = DateTime::Now();
    if (now.Second() == lastSecond) return;
    lastSecond = now.Second();
    SecondTimeAction.Invoke();
    if (now.Minute() == lastMinute) return;
    lastMinute = now.Minute();
    MinuteTimeAction.Invoke();
    if (now.Hour() == lastHour) return;
    lastHour = now.Hour();
    HourTimeAction.Invoke();
    // Tested only when the hour has changed, which midnight brings about. Dates are compared with
    // >=, so waking after three days raises one new-day event, not three.
    if (now.Date() >= targetTime_.Date()) {
        NewDayAction.Invoke();
        // Moved on after the handlers, so they still see the midnight just passed as the target,
        // and a target they set themselves is replaced here.
        targetTime_ = GetTomorrowTime();
    }
}

TimeSpan GlobalTimer::RemainingTime() const { return targetTime_ - DateTime::Now(); }

void GlobalTimer::AddOrUpdateTimer(const std::string& key) { timerDic_[key] = DateTime::Now(); }

TimeSpan GlobalTimer::GetDeltaTime(const std::string& key) const {
    auto it = timerDic_.find(key);
    if (it == timerDic_.end()) {
        engine::Debug::LogError("The TimerDic not Contains key == " + key);
        return TimeSpan::Zero();
    }
    return DateTime::Now() - it->second;
}

// With 40 seconds stored and 15 running the result is 55 seconds. A key known to only one of the
// two places gives just that part.
TimeSpan GlobalTimer::GetAndDeleteDeltaTime(const std::string& key) {
    auto& report = DataCenter::Instance().BiReportData();
    TimeSpan total(report.GetGuideTimer(key));
    report.TryDeleteGuideTimer(key);
    auto it = timerDic_.find(key);
    if (it != timerDic_.end()) {
        total += DateTime::Now() - it->second;
        timerDic_.erase(it);
    }
    return total;
}

// One reading of the clock is used for all timers, so they stop at the same instant. Clearing them
// keeps the pause itself from being counted.
void GlobalTimer::SaveAndRemoveAllTimers() {
    auto& report = DataCenter::Instance().BiReportData();
    DateTime now = DateTime::Now();
    for (const auto& [key, start] : timerDic_) report.SetGuideTimer(key, now - start);
    timerDic_.clear();
}

// Only the start times are set; the stored totals stay in the report until GetAndDeleteDeltaTime
// adds them.
void GlobalTimer::GetAndRestartAllTimers() {
    DateTime now = DateTime::Now();
    for (const auto& key : DataCenter::Instance().BiReportData().GetAllGuideKeys()) timerDic_[key] = now;
}

DateTime GlobalTimer::GetTomorrowTime() { return DateTime::Today().AddDays(1); }

// Takes Unix seconds as text and returns local time. Text that is no number, or a number beyond
// the range of dates, gives the current time instead of an error.
DateTime GlobalTimer::GetDateTimeForTimestamp(const std::string& timestamp) {
    std::int64_t seconds = 0;
    if (!engine::TryParseLong(timestamp, seconds)) return DateTime::Now();
    try {
        return DateTime::UnixEpoch().AddSeconds(static_cast<double>(seconds)).ToLocalTime();
    } catch (const std::out_of_range&) {
        return DateTime::Now();
    }
}

// Unlike the text overload this does not shift to local time. GetTimestampLong does not convert
// either, so the two undo each other for whole seconds.
DateTime GlobalTimer::GetDateTimeForTimestamp(std::int64_t timestamp) {
    return DateTime(DateTime::UnixEpoch().AddSeconds(static_cast<double>(timestamp)).Ticks());
}

std::string GlobalTimer::GetTimestamp(DateTime dateTime) {
    TimeSpan span = dateTime.ToUniversalTime() - DateTime::UnixEpoch();
    return std::to_string(span.Ticks() / TimeSpan::TicksPerSecond);
}

std::int64_t GlobalTimer::GetTimestampLong(DateTime dateTime) {
    return (dateTime - DateTime::UnixEpoch()).Ticks() / TimeSpan::TicksPerSecond;
}

// English ordinals: 11th to 13th, but 21st, 22nd, 23rd and 31st.
std::string GlobalTimer::GetDaySuffix(int day) {
    if (day % 100 >= 11 && day % 100 <= 13) return "th";
    switch (day % 10) {
        case 1: return "st";
        case 2: return "nd";
        case 3: return "rd";
        default: return "th";
    }
}

std::string GlobalTimer::GetQuoteTimeStr(const std::string& timestamp) {
    DateTime date = GetDateTimeForTimestamp(timestamp);
    return engine::Format("{0} {1}{2},{3: yyyy}", date.ToString("MMMM"), date.Day(), GetDaySuffix(date.Day()), date);
}

std::string GlobalTimer::GetDailyTimeStr() {
    DateTime today = DateTime::Now();
    return engine::Format("{0} {1}{2}", today.ToString("MMMM"), today.Day(), GetDaySuffix(today.Day()));
}

std::string GlobalTimer::GetDailyLevelTimeStr() {
    DateTime today = DateTime::Now();
    return engine::Format("{0} {1}{2}", today.ToString("MMM"), today.Day(), GetDaySuffix(today.Day()));
}

// The order of arguments matters: true only if dt is the day right after targetDt, whatever their
// times of day.
bool GlobalTimer::CheckDayIsContinuousDay(DateTime dt, DateTime targetDt) {
    return dt.Date() == targetDt.Date().AddDays(1);
}

std::uint16_t GlobalTimer::GetCustomTimestampFormDateTime(DateTime dateTime) {
    int year = dateTime.Year();
    if (year < 2025 || year > 2152) {
        throw std::out_of_range("Year must be between 2025 and 2152. (Parameter 'dateTime')");
    }
    // Seven bits of year, four of month, five of day. 14 March 2026 is 1 << 9 | 3 << 5 | 14 = 512
    // + 96 + 14 = 622. The last year allowed gives 127, the most that seven bits hold.
    return static_cast<std::uint16_t>(((year - 2025) << 9) | (dateTime.Month() << 5) | dateTime.Day());
}

DateTime GlobalTimer::GetDateTimeFromCustomTimestamp(std::uint16_t stamp) {
    // Undoes the packing: 622 / 512 is 1, so 2026; 622 >> 5 is 19, whose low four bits are 3; the
    // low five bits of 622 are 14.
    return DateTime(stamp / 512 + 2025, (stamp >> 5) & 0xF, stamp & 0x1F);
}

std::string GlobalTimer::GetTwoLetterWeekday(DateTime date) {
    static const char* const kNames[] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
    int day = static_cast<int>(date.DayOfWeek());
    return day >= 0 && day < 7 ? kNames[day] : "";
}

std::string GlobalTimer::GetTimeStringUntilNextWeek() {
    DateTime now = DateTime::Now();
    // Sunday is 0 and gives 1 day, Wednesday is 3 and gives 5. Monday gives 0, which the next line
    // turns into a full week.
    int daysToMonday = (8 - static_cast<int>(now.DayOfWeek())) % 7;
    if (daysToMonday == 0) daysToMonday = 7;
    TimeSpan left = now.Date().AddDays(daysToMonday) - now;
    if (left < TimeSpan::Zero()) left = TimeSpan::Zero();
    if (left.Days() >= 1) return engine::Format("{0:00}d {1:00}h", left.Days(), left.Hours());
    if (left.Hours() >= 1) return engine::Format("{0:00}h {1:00}m", left.Hours(), left.Minutes());
    return engine::Format("{0:00}m {1:00}s", left.Minutes(), left.Seconds());
}

std::string GlobalTimer::GetCountdownToTomorrow() {
    TimeSpan left = GetTomorrowTime() - DateTime::Now();
    if (left.TotalHours() >= 1) {
        // Uses the total hours because the hours field drops whole days: exactly at midnight it
        // would show 00h instead of 24h.
        return engine::Format("{0:D2}h {1:D2}m", static_cast<int>(left.TotalHours()), left.Minutes());
    }
    return engine::Format("{0:D2}m {1:D2}s", left.Minutes(), left.Seconds());
}

std::string GlobalTimer::GetCountdownForMinutes(DateTime target) {
    return engine::Format("{0}mins", static_cast<int>((target - DateTime::Now()).TotalMinutes()));
}

DateTime GlobalTimer::GetNextTriggerTime(DateTime targetTime) {
    DateTime now = DateTime::Now();
    // Only the time of day of targetTime counts. For 09:00 the result is today at 08:59, but
    // tomorrow at 09:00 sharp, since the comparison is strict.
    DateTime today = now.Date() + TimeSpan(targetTime.Ticks() % TimeSpan::TicksPerDay);
    return today > now ? today : today.AddDays(1);
}
