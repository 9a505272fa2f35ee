#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/TimeSpan.h"
#include "game/common/Singleton.h"

// The game's clock: second, minute, hour and new-day events from the local
// wall clock (engine::WallClock, which tests replace), named stopwatches
// whose totals survive pauses in the report record, and the date texts and
// countdowns the screens show. Main thread only.
class GlobalTimer : public Singleton<GlobalTimer> {
public:
    // Next midnight; clock fields as they are now.
    void Init() override;
    // Raises second, then minute, then hour, then new day, each only when
    // the one before it changed in this frame.
    void Update();

    engine::Event<> SecondTimeAction;
    engine::Event<> MinuteTimeAction;
    engine::Event<> HourTimeAction;
    engine::Event<> NewDayAction;

    engine::DateTime TargetTime() const { return targetTime_; }
    void SetTargetTime(engine::DateTime time) { targetTime_ = time; }
    engine::TimeSpan RemainingTime() const;
    const std::map<std::string, engine::DateTime>& TimerDic() const { return timerDic_; }

    // Stopwatches.
    void AddOrUpdateTimer(const std::string& key);
    engine::TimeSpan GetDeltaTime(const std::string& key) const;
    // The stored total of `key` plus its running time, both then forgotten.
    engine::TimeSpan GetAndDeleteDeltaTime(const std::string& key);
    void SaveAndRemoveAllTimers();
    void GetAndRestartAllTimers();

    static engine::DateTime GetTomorrowTime();
    static engine::DateTime GetDateTimeForTimestamp(const std::string& timestamp);
    static engine::DateTime GetDateTimeForTimestamp(std::int64_t timestamp);
    static std::string GetTimestamp(engine::DateTime dateTime);
    static std::int64_t GetTimestampLong(engine::DateTime dateTime);
    static std::string GetDaySuffix(int day);
    static std::string GetQuoteTimeStr(const std::string& timestamp);
    static std::string GetDailyTimeStr();
    static std::string GetDailyLevelTimeStr();
    static bool CheckDayIsContinuousDay(engine::DateTime dt, engine::DateTime targetDt);
    static std::uint16_t GetCustomTimestampFormDateTime(engine::DateTime dateTime);
    static engine::DateTime GetDateTimeFromCustomTimestamp(std::uint16_t stamp);
    static std::string GetTwoLetterWeekday(engine::DateTime date);
    static std::string GetTimeStringUntilNextWeek();
    static std::string GetCountdownToTomorrow();
    static std::string GetCountdownForMinutes(engine::DateTime target);
    static engine::DateTime GetNextTriggerTime(engine::DateTime targetTime);

private:
    std::map<std::string, engine::DateTime> timerDic_;
    engine::DateTime targetTime_;
    engine::DateTime lastUpdateTime_;  // kept for inspection only
    int lastSecond = -1;
    int lastMinute = -1;
    int lastHour = -1;
};
