/*
 * Keeps a player's counters, flags and dates as plain fields and changes them through small
 * methods. The methods defined here end in Set, which writes the field and raises the dirty flag.
 * Save looks at that flag, so a field written directly is not stored until something else marks
 * the record. The field list is what the generic tree code walks to save and load the record. No
 * method here touches the disk.
 */
#pragma once
#include <cstdint>
#include <map>

#include "engine/core/DateTime.h"
#include "game/data/records/Decimal.h"
#include "game/data/saves/SaveData.h"
#include "game/data/records/WordBrainRewardType.h"

// The player's economy and progress. Read the fields; change them through
// the methods, which mark the record dirty.
class UserData : public SaveRecord<UserData> {
public:
    // Serves as both the key inside the save file and the file's stem, giving "UserData.bin".
    // Changing it makes records already stored look missing.
    static constexpr const char* Name = "UserData";

    // The initial values double as load defaults: reading leaves a field alone when the file has
    // no entry for it.
    int PassedClassicLevelID = -1;
    int NewClassicLevelID = -1;
    // A record with nothing stored therefore starts at 200 coins, and so does one read from a file
    // without this field.
    int CoinCount = 200;
    int ConsumedCoinCount = 0;
    int BonusScore = 0;
    bool FreeHintItemUsed = false;
    int HintItemCount = 0;
    bool FreeFanItemUsed = false;
    int FanItemCount = 0;
    bool FreeDianItemUsed = false;
    int DianItemCount = 0;
    bool NewBadge = false;
    int TargetTravel = 20;
    int TotalTravel = 0;
    int LastTravel = 0;
    int LoadingIndex = 0;
    std::uint32_t TotalBounsWordsSum = 0;
    std::uint32_t TotalWordsSum = 0;
    bool IsMegaTestClose = false;
    bool IsMegaUnlock = false;
    std::int64_t MegaLoginDate = 0;  // ticks of a date
    int TotalTravelBoxExpend = 0;
    int TotalTravelKeysExpend = 0;
    int TotalTravelKeys = 0;
    int StartTravelKeyLevelID = -1;
    // One end day per start day, since the start is the map key.
    std::map<std::int64_t, std::int64_t> WinningStreakRecords;  // start-day ticks -> end-day ticks
    bool IsWinStreakUnLock = false;
    bool IsWinningStreakTodayEffectForHome = false;
    Decimal TotalConsumption;
    // On loading, the key is parsed from the enum's number, so "301" becomes HintBuy. Renumbering
    // an enumerator changes what stored countdowns belong to.
    std::map<WordBrainRewardType, std::int64_t> WordBrainItemCountdown;

    // These names are the names in the save file. A field left out here is neither written nor
    // read, and a renamed one falls back to its default when an older file is loaded.
    QM_FIELDS(UserData, PassedClassicLevelID, NewClassicLevelID, CoinCount, ConsumedCoinCount, BonusScore,
              FreeHintItemUsed, HintItemCount, FreeFanItemUsed, FanItemCount, FreeDianItemUsed, DianItemCount, NewBadge,
              TargetTravel, TotalTravel, LastTravel, LoadingIndex, TotalBounsWordsSum, TotalWordsSum, IsMegaTestClose,
              IsMegaUnlock, MegaLoginDate, TotalTravelBoxExpend, TotalTravelKeysExpend, TotalTravelKeys,
              StartTravelKeyLevelID, WinningStreakRecords, IsWinStreakUnLock, IsWinningStreakTodayEffectForHome,
              TotalConsumption, WordBrainItemCountdown)

    void AddCoinCount(int n) { Add(CoinCount, n); }
    // Leaves CoinCount alone; the two coin counters move independently.
    void AddConsumedCoinCount(int n) { Add(ConsumedCoinCount, n); }
    void AddBonusScore(int n) { Add(BonusScore, n); }
    void AddHintItem(int n) { Add(HintItemCount, n); }
    void AddFanItem(int n) { Add(FanItemCount, n); }
    void AddDianItem(int n) { Add(DianItemCount, n); }
    // Callers pass a negative count.
    void UseHintItem(int n) { Add(HintItemCount, n); }
    // The count is added as given: -1 on a stock of 3 leaves 2. No lower bound is applied, so
    // checking the stock belongs to the caller.
    void UseFanItem(int n) { Add(FanItemCount, n); }
    void UseDianItem(int n) { Add(DianItemCount, n); }
    // Raises the flag without changing HintItemCount, so a free use costs nothing from the stock.
    void UseFreeHintItem() { Set(FreeHintItemUsed, true); }
    void UseFreeFanItem() { Set(FreeFanItemUsed, true); }
    void UseFreeDianItem() { Set(FreeDianItemUsed, true); }

    void SetPassedClassicLevelID(int id) { Set(PassedClassicLevelID, id); }
    void SetNewClassicLevelID(int id) { Set(NewClassicLevelID, id); }
    void SetNewBadge(bool value) { Set(NewBadge, value); }
    void SetTotalTravel(int value) { Set(TotalTravel, value); }
    void AddTotalTravel(int n) { Add(TotalTravel, n); }
    void SetLastTravel(int value) { Set(LastTravel, value); }
    void SetTargetTravel(int value) { Set(TargetTravel, value); }
    void SetLoadingIndex(int value) { Set(LoadingIndex, value); }
    void SetMegaTestClose(bool value) { Set(IsMegaTestClose, value); }
    void SetMegaUnlock(bool value) { Set(IsMegaUnlock, value); }
    void SetTotalTravelBoxExpend(int value) { Set(TotalTravelBoxExpend, value); }
    void SetTotalTravelKeysExpend(int value) { Set(TotalTravelKeysExpend, value); }
    void SetTotalTravelKeys(int value) { Set(TotalTravelKeys, value); }

    // A non-zero sum is stored; 0 counts one more.
    void SetTotalBounsWordsSum(std::uint32_t sum) { Set(TotalBounsWordsSum, sum != 0 ? sum : TotalBounsWordsSum + 1); }
    // With 41 stored, passing 0 gives 42 and passing 7 gives 7. The sum is unsigned, so counting
    // on from 4294967295 wraps to 0.
    void SetTotalWordsSum(std::uint32_t sum) { Set(TotalWordsSum, sum != 0 ? sum : TotalWordsSum + 1); }
    void SetNextTargetTravel(int add);
    // Stored the first time only (while the stored id is 0 or below).
    void SetStartTravelKeyLevelID(int id);
    // Keeps the date part only.
    void SetMegaLoginDate(engine::DateTime date) { Set(MegaLoginDate, date.Date().Ticks()); }
    // Adds to the running total.
    void SetTotalConsumption(Decimal value) { Set(TotalConsumption, TotalConsumption + value); }
    void SetWinningStreakRecords(std::int64_t start, std::int64_t end);
    void RemoveWinningStreakRecord(std::int64_t start);
    void SetWinStreakUnLock() { Set(IsWinStreakUnLock, true); }
    void SetWSTodayEffectFotHome(bool value) { Set(IsWinningStreakTodayEffectForHome, value); }

    std::int64_t GetWordBrainItemCountdown(WordBrainRewardType type) const;
    void SetWordBrainItemCountdown(WordBrainRewardType type, std::int64_t ticks);
    // Returns a copy, so editing the result changes neither the record nor its dirty flag.
    std::map<WordBrainRewardType, std::int64_t> GetAllWordBrainItemBuff() const { return WordBrainItemCountdown; }
    void ClearWordBrainItemCountdown();

private:
    template <typename F, typename V>
    void Set(F& field, V value) {
        // The cast lets one template serve fields of different types; the value must fit the
        // field.
        field = static_cast<F>(value);
        // Marks the record even when the value is unchanged, so the next Save queues a snapshot
        // all the same.
        SetDirty();
    }
    // Takes an int reference, so the unsigned and 64-bit fields cannot go through it.
    void Add(int& field, int n) { Set(field, field + n); }
};
