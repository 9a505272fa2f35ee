#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "game/common/Singleton.h"
#include "game/data/IRecordReporter.h"
#include "game/data/levels/WordLine.h"

// One parameter of an analytics event.
using BiValue = std::variant<std::int64_t, double, bool, std::string>;
using BiParams = std::vector<std::pair<std::string, BiValue>>;

namespace Corvelle::Analysis {
class IAnalysis;
}

// The game's analytics reports. Once InitAsync found the analysis service
// every report goes to it; each is also raised on OnEvent (tests listen).
class BiReport : public Singleton<BiReport>, public IRecordReporter {
public:
    engine::Event<const std::string&, const BiParams&> OnEvent;

    // Resolves the analysis service and completes when it has started; a
    // failed start passes to the awaiter.
    engine::Task<> InitAsync();
    void SendEvent(const std::string& name, const BiParams& parameters = {});

    // Start-up, quit and resume.
    void ReportGameConfigInit(int num);
    void ReportAppFirstOpenIfNeeded();
    void ReportAppOpen();
    void ReportPushClickIfNeeded(bool iosRestricted);
    void ReportAppUpdateIfNeeded();
    void ReportAppQuit(const std::string& scene, const std::string& type);
    void ReportAppResume(const std::string& scene, const std::string& type);
    static std::string GetAppQuitResumeScene();
    static std::string GetAppQuitResumeType(bool quit);

    // `num` is negative for a spend.
    void ReportCoinChange(const std::string& scene, int num) override;
    void ReportQuoteCollect(int quote_id, const std::string& date) override;
    // The daily-task reward claim of task `which`.
    void ReportPurchaseClick(int which) override;

    // Level play. Each sends its event with its own parameters; the shared
    // parameter groups come with the analytics reporter.
    void ReportGameNewDailyStart(const std::string& scene, int startDay);
    void ReportGameNewStart();
    void ReportGameContinue(const std::string& scene);
    void ReportGameContinueFromSaved();
    void ReportGameQuit(const std::string& scene, bool isGuideQuit);
    void ReportGameWin(float winTime);
    void ReportItemUse(const std::string& which, float useTime);
    void ReportTargetWordSwipe(const std::string& swipeLetter, const Gridquest::LevelDataStructure::WordLine& searchLine,
                               bool isReverse, float searchTime, bool isHidden);
    void ReportBonusWordSwipe(const std::string& swipeLetter, const Gridquest::LevelDataStructure::WordLine& searchLine);
    void ReportRepeatWordSwipe(const std::string& swipeLetter, const Gridquest::LevelDataStructure::WordLine& searchLine);
    void ReportInvalidSwipe(const std::string& swipeLetter, const Gridquest::LevelDataStructure::WordLine& searchLine);
    void ReportStreakIgnite(const std::string& date, int streakCount, bool isGuide);
    // The twister tip: 1 after three failed swipes, 2 after a long pause.
    void ReportTwisterTipShow(int num);
    void ReportTwisterGuideClick();
    // "front_to_back" on quit, "back_to_front" on resume, until ads are
    // remembered here.
    static std::string GetGameQuitContinueType(bool quit);

private:
    // The id of the remote notification the app was opened from, or empty.
    static std::string LastRemoteNotificationId();

    Corvelle::Analysis::IAnalysis* _analysis = nullptr;
    // The ad that was showing when the app went to the background.
    static inline std::string _quitAdType;
};
