#pragma once
#include <string>
#include <vector>

#include "game/data/saves/SaveData.h"

// The daily challenge's progress: today's level and its completions.
class DailyChallengeData : public SaveRecord<DailyChallengeData> {
public:
    static constexpr const char* Name = "DailyChallengeData";

    int DailyLevel = 1;
    bool CompletedToday = false;
    bool QuoteRedDot = false;
    bool IsNewLevel = true;
    int CompletedNumberToday = 0;
    std::string RefreshTimestamp;                 // Unix seconds, as the global timer writes them
    std::vector<std::string> CompletedTimestamps;  // one per completed daily level, oldest first

    QM_FIELDS(DailyChallengeData, DailyLevel, CompletedToday, QuoteRedDot, IsNewLevel, CompletedNumberToday,
              RefreshTimestamp, CompletedTimestamps)

    // Below 1 is ignored; past the catalogue's last daily level it wraps.
    void SetDailyLevel(int level);
    void Refresh(int level, bool completedToday, bool isNew, int completedNumberToday);
    void AddCompletedTimestamps(const std::string& timestamp);
    // Not saved by itself: the next change of the record carries it.
    void SetRefreshTime(const std::string& timestamp) { RefreshTimestamp = timestamp; }
    void SetCompletedToday(bool value) { CompletedToday = value; SetDirty(); }
    void SetQuoteRedDot(bool value) { QuoteRedDot = value; SetDirty(); }
    void SetIsNewLevel(bool value) { IsNewLevel = value; SetDirty(); }
    void SetCompletedNumberToday(int value) { CompletedNumberToday = value; SetDirty(); }
};
