/*
 * Gathers compile-time tuning constants and a few pure functions that work out travel keys and
 * treasure boxes. The functions depend on each other's numbers, so a change to one step must be
 * made in all of them.
 */
#pragma once
#include <array>
#include <string_view>

// Fixed tuning values of the game and the travel-key formulas.
class GameConfig {
public:
    static constexpr std::string_view GameName = "Quillmarsh";
    static constexpr int AnswerWordLengthForCelebration = 4;
    static constexpr int MaxCelebrationNumber = 3;
    static constexpr int HintItemCoinConsume = 200;
    static constexpr int FreeHintItemCount = 2;
    static constexpr int FanItemCoinConsume = 300;
    static constexpr int DianItemCoinConsume = 400;
    static constexpr int BonusWordScore = 1;
    static constexpr int BonusWordRewardScore = 20;
    static constexpr int BonusWordAdRate = 2;
    static constexpr int MaxDisplayBonusWordScore = 99;
    static constexpr int CountryBadgeCount = 4;
    static constexpr int DailyChallengeUnlockedLevelID = 25;
    static constexpr int DailyTaskUnlockedLevelID = 6;
    static constexpr int WordBrainUnlockedLevelID = 15;
    static constexpr int AdCoinCount = 50;
    static constexpr int SettleRewardAdCoinCount = 100;
    static constexpr int MaxDisplayCoinNumberInLevel = 99999;
    static constexpr int ShowInterstitialAdLevel = 11;
    static constexpr int ShowBannerAdLevel = 3;
    static constexpr int FeedbackMaxCharNumber = 100;
    static constexpr int ScoreShowLevelID = 9;
    static constexpr int BadgeMaxLevelID = 1900;
    static constexpr int WinningStreakUnlockLevel = 7;
    static constexpr int WinningStreakRewardHintCount = 1;
    static constexpr int WinningStreakRewardBigCoinCount = 100;
    static constexpr int MegaUnlockLevel = 14;
    static constexpr int MegaTravelKeyCount = 858;

    // The string ids of the celebration banner's praise words, from the
    // smallest celebration up.
    static constexpr std::array<int, 6> CelebrationWordIndexes = {201, 202, 203, 204, 205, 206};
    // Index 0 holds "se_link_1", so valid indexes run from 0 to 9.
    static constexpr std::array<std::string_view, 10> SoundNameWhenSelectChar = {
        "se_link_1", "se_link_2", "se_link_3", "se_link_4", "se_link_5",
        "se_link_6", "se_link_7", "se_link_8", "se_link_9", "se_link_10"};

    // `start` is the player's first travel-key level (UserData's
    // StartTravelKeyLevelID); 0 or less means the keys have not started.
    static int GetTravelKeyCountForLevel(int levelId, int start);
    // The sum of GetTravelKeyCountForLevel from `start` up to, but not including, `levelId`; the
    // two must change together.
    static int GetTotalTravelKeyBeforeLevel(int levelId, int start);

    // The size of the step that `count` falls in, not the keys still missing: 5 gives 6.
    static int GetTargetNeedKeyCount(int count);
    // Boxes count from 1. The limits 2, 8 and 18 are running sums of the steps 2, 6 and 10.
    static int GetTreasureBoxIndexByTravelKeys(int count);
    // Boxes 1 to 3 need 2, 6 and 10 keys; any other number answers 20.
    static int GetNeededTravelKeyByTreasureBox(int box);
    // Expects an exact milestone: 50 gives 30, but 51 gives the default 200.
    static int GetNextTargetTravelAdd(int travel);
};
