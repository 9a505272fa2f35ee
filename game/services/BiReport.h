#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "game/common/Singleton.h"
#include "game/data/IRecordReporter.h"
#include "game/data/levels/GridquestType.h"
#include "game/data/levels/WordLine.h"
#include "game/data/records/UserValueStruct.h"

// One parameter of an analytics event; a bool goes out as "True"/"False".
using BiValue = std::variant<std::int64_t, double, bool, std::string>;
using BiParams = std::vector<std::pair<std::string, BiValue>>;

namespace Corvelle::Analysis {
class IAnalysis;
struct EventInfo;
}  // namespace Corvelle::Analysis

// The game's analytics reports. Once InitAsync found the analysis service
// every report goes to it, after the player's user properties; each is also
// raised on OnEvent (tests listen).
class BiReport : public Singleton<BiReport>, public IRecordReporter {
public:
    engine::Event<const std::string&, const BiParams&> OnEvent;

    // Resolves the analysis service and completes when it has started; a
    // failed start passes to the awaiter.
    engine::Task<> InitAsync();

    // The common road: user properties, then the event.
    void Report(const std::string& eventName, BiParams eventArgs = {});
    // + "activity_name", "activity_id", "levelid".
    void ReportCommon(const std::string& eventName, BiParams eventArgs = {});
    // + the above, "qid", "rank_lid".
    void ReportGameCommon(const std::string& eventName, BiParams eventArgs = {});
    // The swipe group, then ReportGameCommon.
    void ReportGameCommon0(const std::string& eventName, BiParams eventArgs, const std::string& swipe_letter,
                           const Gridquest::LevelDataStructure::WordLine& searchLine);
    // The board group, then ReportGameCommon.
    void ReportGameCommon1(const std::string& eventName, BiParams eventArgs = {});
    // The remaining counts, then ReportGameCommon1.
    void ReportGameCommon2(const std::string& eventName, BiParams eventArgs = {});
    // The remaining counts, then ReportGameCommon.
    void ReportGameCommon3(const std::string& eventName, BiParams eventArgs = {});

    // Location queries; "in a level" includes its settle screen.
    static std::string GetActivityName();
    static std::string GetActivityName(int type, bool hasHidden);
    static int GetActivityID();
    static int GetActivityID(LevelMode mode);
    static int GetLevelID();
    static int GetWordMapID();
    static int GetRankLid();
    static std::pair<int, int> GetCurrentFoundWordCount();
    static int GetLineTimeWithinOneSearch();
    static std::tuple<int, int, std::string> GetCurrentWordMapInfo();
    static std::tuple<int, int, int> GetCurrentLevelInfo();

    // Start-up, quit and resume.
    void ReportGameConfigInit(int num);
    void ReportAppFirstOpenIfNeeded();
    void ReportAppFirstOpen();
    void ReportAppOpen();
    void ReportPushClickIfNeeded(bool iosRestricted);
    void ReportPushClick(const std::string& id);
    void ReportAppUpdateIfNeeded();
    void ReportAppUpdateOpen(const std::string& last_version);
    void ReportAppQuit(const std::string& scene, const std::string& type);
    void ReportAppResume(const std::string& scene, const std::string& type);
    static std::string GetAppQuitResumeScene();
    static std::string GetAppQuitResumeType(bool quit);
    static std::string GetGameQuitContinueType(bool quit);

    // Coins and records. `num` is negative for a spend.
    void ReportCoinChange(const std::string& scene, int num) override;
    void ReportQuoteCollect(int quote_id, const std::string& date) override;
    // The daily-task reward claim of task `which`.
    void ReportPurchaseClick(int which) override;

    // Level play.
    void ReportGameNewDailyStart(const std::string& scene, int startday);
    void ReportGameNewStart();
    void ReportGameContinue(const std::string& scene);
    void ReportGameContinueFromSaved();
    void ReportGameQuit(const std::string& scene, bool is_guide_quit);
    void ReportGameWin(float win_time);
    void ReportItemUse(const std::string& which, float use_time);
    void ReportTargetWordSwipe(const std::string& swipe_letter, const Gridquest::LevelDataStructure::WordLine& searchLine,
                               bool is_reverse, float search_time, bool is_hidden);
    void ReportBonusWordSwipe(const std::string& swipe_letter, const Gridquest::LevelDataStructure::WordLine& searchLine);
    void ReportRepeatWordSwipe(const std::string& swipe_letter, const Gridquest::LevelDataStructure::WordLine& searchLine);
    void ReportInvalidSwipe(const std::string& swipe_letter, const Gridquest::LevelDataStructure::WordLine& searchLine);
    void ReportComboOn();
    void ReportComboOff(int target, int bounds, bool isWin);
    void ReportStreakIgnite(const std::string& date, int streakCount, bool isGuide);
    // The twister tip: 1 after failed swipes, 2 after a long pause.
    void ReportTwisterTipShow(int num);
    void ReportTwisterGuideClick();

    // Screens shown.
    void ReportHomePv();
    void ReportDailyPv();
    void ReportClassicGamingPv();
    void ReportDailyGamingPv();
    void ReportClassicSuccessPv(bool is_daily);
    void ReportStatisticsPv(int level_completed, int total_words, int bonus_words, int quotes_collected,
                            int travel_points, int countries_unlocked, int places_unlocked, int badges_collected);
    void ReportBonusWordsPv(const std::string& scene, const std::string& type, int progress);
    void ReportMoreCoinsPv(const std::string& type);
    void ReportTravelRewardPv(int points);
    void ReportTravelDisplayPv(int places);
    void ReportMegaPv(const std::string& scene, bool isready);
    void ReportQuotesPv(int quotes_count);
    void ReportStreakPV(int current_streak);
    void ReportDailyTasksPv(const std::string& scene);
    void ReportWordBrainPv(const std::string& scene);
    void ReportRateUsPv();
    void ReportFeedbackPv();
    void ReportPrivacyPv();

    // Dialogs and clicks.
    void ReportDlgClose(const std::string& type);
    // 0 "dlg_click", anything else "blank_click".
    void ReportDlgClose(int type);
    void ReportSwitchClick(const std::string& switch_name, bool state);
    void ReportClassicPlayClick(const std::string& scene);
    void ReportDailyClick(const std::string& scene);
    void ReportTravelDisplayClick(const std::string& scene);
    void ReportTravelPointsClick(const std::string& scene);
    void ReportRewardClaimClick(const std::string& scene);
    void ReportDoubleClaimClick(const std::string& scene);
    void ReportWatchClick();
    void ReportWinCoinsClick();
    void ReportDisplayCheckClick(int place_id, bool is_bg_unlock, bool is_badge_unlock);
    void ReportDownloadClick(const std::string& type, int place_id, bool is_badge_unlock);
    void ReportDownloadSucceed(const std::string& type, int place_id);
    void ReportDownloadFail(const std::string& type, int place_id);
    void ReportContactUsClick();
    void ReportRateSubmitClick(int star);
    void ReportFeedbackSend(const std::string& content);
    void ReportPrivacyAcceptClick();
    void ReportTosClick(const std::string& scene);
    void ReportPrivacyPolicyClick(const std::string& scene);

    // Features and collections.
    void ReportBgUnlock(int bg_id);
    void ReportBadgeUnlock(int badge_id);
    void ReportTravelItemUnlock(int count);
    void ReportTravelItemCheck(int count);
    void ReportWordBrainRewardGet(int level);
    void ReportGuideShow(const std::string& guide_name);
    void ReportBonusGuideShow(const std::string& scene);
    void ReportDailyGuideShow(const std::string& scene);
    void ReportGuideDismiss(const std::string& guide_name, double interval_time, bool is_app_quit);
    void ReportBadgeCheckClick(int badge_id);
    void ReportCurrentCountryClick();

    // The per-day user-value recorder and the prediction request. Nothing
    // in the game starts them.
    void DataInit();
    void LoadData();
    void NewDay();
    void OnSendEventCallback(const Corvelle::Analysis::EventInfo& e);
    void TryGetUserValue();
    // Fire and forget; never raises.
    void PostUserValue();
    std::string CreatePostDataJson(bool isSend) const;
    // The setting of the prediction service's base address
    // ("https://host"); none by default, and then nothing is sent.
    void SetPredictionHost(std::string host) { _predictionHost = std::move(host); }
    static constexpr const char* PredictPath = "/api/v1/predict/weight";
    bool IsNeedSend() const { return _isNeedSend; }
    int Day() const { return _day; }
    // The last request's task (tests).
    const engine::Task<>& PostTask() const { return _postTask; }

private:
    // Straight to the service: no user properties.
    void SendDirect(const std::string& eventName, const BiParams& eventArgs);
    void SetUserProperties();
    // The id of the remote notification the app was opened from, or empty.
    static std::string LastRemoteNotificationId();
    static void CheckEventNameAndSetData(const std::string& name, UserValueStruct& record);
    engine::Task<> PostUserValueAsync(std::string url, std::string body);

    Corvelle::Analysis::IAnalysis* _analysisReport = nullptr;
    static inline std::string _appQuitType;
    static inline std::string _gameQuitScene;

    const std::vector<int> _recordDays{0, 1, 2, 3, 4, 5, 6};
    const std::vector<int> _sendDays{1, 2, 3, 4, 5, 6};
    std::set<int> _eventNameSet;
    bool _isRecoed = false;
    bool _isInit = true;
    int _cacheCount = 0;
    std::set<int> _cacheName;
    std::vector<std::string> _cacheEventNames;
    int _day = -1;
    engine::DateTime _targetTime;
    bool _isNeedSend = false;
    std::string _predictionHost;
    engine::Task<> _postTask;
};
