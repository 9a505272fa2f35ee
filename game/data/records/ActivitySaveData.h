#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "game/data/records/DailyTaskData.h"
#include "game/data/records/DailyTaskType.h"
#include "game/data/saves/SaveData.h"

// The daily-task and word-brain features' saved state.
class ActivitySaveData : public SaveRecord<ActivitySaveData> {
public:
    static constexpr const char* Name = "ActivitySaveData";

    bool IsDailyTaskGuideShow = false;
    bool IsDailyTaskUnlock = false;
    std::int64_t DailyTaskRefreshTime = 0;
    bool HasRedDotForDailyTaskIcon = false;
    std::map<int, DailyTaskData> DailyTaskDataDic;
    bool IsWordBrainUnlock = false;
    bool IsWordBrainGuideShow = false;
    std::int64_t WordBrainRefreshTime = 0;
    std::uint16_t WordBrainTotalWords = 0;
    std::uint16_t WordBrainAddedWords = 0;
    std::uint8_t WordBrainRewardLevel = 0;
    bool HasRedDotForWordBrainIcon = false;
    std::int64_t WordBrainHasDoubleScore = 0;  // ticks
    std::uint16_t WordBrainLastScoreRecord = 0;
    std::string WordBrainDoubleTimeString;

    QM_FIELDS(ActivitySaveData, IsDailyTaskGuideShow, IsDailyTaskUnlock, DailyTaskRefreshTime,
              HasRedDotForDailyTaskIcon, DailyTaskDataDic, IsWordBrainUnlock, IsWordBrainGuideShow,
              WordBrainRefreshTime, WordBrainTotalWords, WordBrainAddedWords, WordBrainRewardLevel,
              HasRedDotForWordBrainIcon, WordBrainHasDoubleScore, WordBrainLastScoreRecord, WordBrainDoubleTimeString)

    // Each changes one field of the entry for `id`, creating the entry
    // (zeros and false elsewhere) when missing.
    void SetDailyTaskData(int id, int progress);
    void SetDailyTaskData(int id, bool isReceived);
    // Sets both the progress and the last progress.
    void SetDailyTaskLastProgress(int id, int progress);
    void SetDailyTaskRewardCache(int id, int reward);
    // The saved entry of `id`, or a fresh one.
    DailyTaskData GetDailyTaskData(int id) const;
    // The saved entry kept under the type's number (task 3 counts target
    // words), or a fresh one.
    DailyTaskData GetDailyTask(DailyTaskType type) const { return GetDailyTaskData(static_cast<int>(type)); }
    // A new day: no tasks yet, and the icon shows its dot.
    void RefreshDailyTaskData();
    void RefreshWordBrainData();

    void SetDailyTaskUnlock(bool value) { IsDailyTaskUnlock = value; SetDirty(); }
    void SetWordBrainUnLock() { IsWordBrainUnlock = true; SetDirty(); }
    void SetDailyTaskGuideShow(bool value) { IsDailyTaskGuideShow = value; SetDirty(); }
    void SetDailyTaskRefreshTime(std::int64_t ticks) { DailyTaskRefreshTime = ticks; SetDirty(); }
    void SetHasRedDotForDailyTask(bool value) { HasRedDotForDailyTaskIcon = value; SetDirty(); }
    void SetWordBrainGuideShow(bool value) { IsWordBrainGuideShow = value; SetDirty(); }
    void SetWordBrainRefreshTime(std::int64_t ticks) { WordBrainRefreshTime = ticks; SetDirty(); }
    void SetWordBrainTotalWords(std::uint16_t value) { WordBrainTotalWords = value; SetDirty(); }
    void SetWordBrainAddedWords(std::uint16_t value) { WordBrainAddedWords = value; SetDirty(); }
    void SetWordBrainRewardLevel(std::uint8_t value) { WordBrainRewardLevel = value; SetDirty(); }
    void SetHasRedDotForWordBrain(bool value) { HasRedDotForWordBrainIcon = value; SetDirty(); }
    void SetWordBrainHasDoubleScore(std::int64_t ticks) { WordBrainHasDoubleScore = ticks; SetDirty(); }
    void SetWordBrainLastScoreRecord(std::uint16_t value) { WordBrainLastScoreRecord = value; SetDirty(); }
    void SetWordBrainDoubleTimeString(std::string value) { WordBrainDoubleTimeString = std::move(value); SetDirty(); }

private:
    DailyTaskData& Entry(int id);
};
