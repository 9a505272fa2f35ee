#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Event.h"
#include "game/app/Singleton.h"
#include "game/data/WordLine.h"

// One parameter of an analytics event.
using BiValue = std::variant<std::int64_t, double, bool, std::string>;
using BiParams = std::vector<std::pair<std::string, BiValue>>;

// The game's analytics reports. Until the analytics pipeline is linked in,
// every report goes out through OnEvent, where the pipeline (and tests)
// listen; the reports keep their names and parameters either way.
class BiReport : public Singleton<BiReport> {
public:
    engine::Event<const std::string&, const BiParams&> OnEvent;

    void SendEvent(const std::string& name, const BiParams& parameters = {});

    // `num` is negative for a spend.
    void ReportCoinChange(const std::string& scene, int num);
    void ReportQuoteCollect(int quote_id, const std::string& date);
    // The daily-task reward claim of task `which`.
    void ReportPurchaseClick(int which);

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
    // "front_to_back" on quit, "back_to_front" on resume, until ads are
    // remembered here.
    static std::string GetGameQuitContinueType(bool quit);
};
