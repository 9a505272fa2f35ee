// Passing a level: results, the interstitial, the success animation and the
// winning-streak window or the pass view.
#include <functional>
#include <stdexcept>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/tasks/Waits.h"
#include "game/data/DataCenter.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/records/UserData.h"
#include "game/features/UIBonusWordView.h"
#include "game/features/UIDailyView.h"
#include "game/features/UIWinningStreakView.h"
#include "game/root/LevelFlow.h"
#include "game/screens/UIAnswerWordFoundView.h"
#include "game/screens/UIBackgroundView.h"
#include "game/screens/UILevelMainView.h"
#include "game/screens/UISettleView.h"
#include "game/services/ABTestManager.h"
#include "game/services/AdManager.h"
#include "game/services/BiReport.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/window/UIManager.h"

using UI::UIManager;

// Books the result first, then waits for the last word, the ad and the success animation, and
// finally opens the streak window or the pass view. A call made while the sequence is in Finish
// returns at once.
engine::Task<> LevelFlow::PassLevel() {
    if (_levelStatus == ::LevelStatus::Finish) co_return;
    try {
        // Set before any wait: it turns away a repeated call and tells UnloadLevel to cancel the
        // pass token.
        _levelStatus = ::LevelStatus::Finish;
        auto* uiManager = UIManager::Instance();
        if (uiManager == nullptr) throw std::logic_error("Passing a level needs the UI manager.");
        auto& ui = *uiManager;
        ui.CloseWindow<UIBonusWord>();
        _levelPassToken.emplace();
        auto token = _levelPassToken->Token();
        ui.EnableInput(false);

        auto& data = DataCenter::Instance();
        // The whole settlement comes before the first wait, so an unload that cancels the sequence
        // later can't leave it half done.
        data.PassLevel(_levelID, _levelMode);
        // A daily challenge leaves the settle fields untouched; ShowPassLevelView returns for that
        // mode before reading them.
        if (_levelMode == ::LevelMode::DailyChallenge) {
            data.DailyLevelSettle();
        } else {
            auto& user = data.UserData();
            // The start values must be read before MainLevelSettle. The same sources are read
            // again after it for the end values, and the settle screen gets both. Since user is a
            // reference, reading it later would give the new numbers.
            _settleDataPlanTotalStart = user.TotalTravel;
            _settleDataPlanStart = data.GetTravelPlanValue();
            _settleDataPlanLastTarget = user.TargetTravel;
            // (the levels the place needs, the levels done in it)
            auto [count, badge] = data.MainLevelSettle(_levelRuntimeData->GetWordMap());
            // The badge of the place the settlement counted for.
            const auto& sets = GameFramework::Config::ConfigTables::Instance().BgSetTableDict();
            // A set missing from the table gives an empty badge path instead of failing.
            auto set = sets.find(data.CurrentBgSetId);
            _settleDataBadgePath = set != sets.end() ? set->second.BadgeName : std::string();
            _settleDataPlanTotalEnd = user.TotalTravel;
            _settleDataPlanEnd = data.GetTravelPlanValue();
            // The number of levels done already includes this one, so the progress starts one
            // lower: with 3 done it begins at 2.
            _settleDataBadgeStart = badge - 1;
            _settleDataBadgeCount = count;
            // Keys found in the level join the total only here, so daily challenges add none.
            user.SetTotalTravelKeys(user.TotalTravelKeys + _levelRuntimeData->GetTravelKeyCountInLevel());
        }

        BiReport::Instance().ReportGameWin(_levelRuntimeData->PlayTime());
        auto levelMain = ui.GetWindow<UILevelMain>();
        if (levelMain) levelMain->EnableInput(false);

        // Lets the last found word finish its animation before an ad can cover it. Seconds become
        // whole milliseconds: 0.75 gives 750. Without a level window or an animation there is no
        // wait.
        if (levelMain && levelMain->GetLastAnswerWordAnimationDuration() > 0) {
            engine::Task<> wait = engine::Delay(static_cast<int>(levelMain->GetLastAnswerWordAnimationDuration() * 1000.0f),
                                                engine::DelayType::DeltaTime, token);
            co_await wait;
        }
        engine::Task<> ad = ShowAndWaitInterAds(_levelMode == ::LevelMode::Classic ? "classic_game_win" : "daily_game_win", token);
        co_await ad;

        // Decided once and kept, so the step before the animation and the choice of the final
        // window agree although a wait lies between them.
        _isHasWs = IsNeedShowWinStreak();
        // Fetched again because the window may have been closed during the waits above.
        levelMain = ui.GetWindow<UILevelMain>();
        if (levelMain) {
            if (_isHasWs) {
                if (auto found = ui.GetWindow<UIAnswerWordFound>()) found->ShowOrCloseTP(false);
            }
            levelMain->ShowCombo(0, true);
            levelMain->PlaySuccessAnimation();
            // Ends also when the manager or the window is gone or hidden, since the animation
            // would then not report its end.
            std::function<bool()> finished = [] {
                auto* m = UIManager::Instance();
                auto w = m ? m->GetWindow<UILevelMain>() : nullptr;
                return w == nullptr || !w->IsShown() || w->IsSuccessAnimationFinished();
            };
            engine::Task<> wait = engine::WaitUntil(std::move(finished), token);
            co_await wait;
        }

        // Set before the finish event, so listeners see a settled level. No wait follows, so the
        // token goes too and a later unload has nothing to cancel.
        _levelStatus = ::LevelStatus::Settle;
        _levelPassToken.reset();
        ui.EnableInput(true);
        LevelFinishEvent.Invoke(_levelMode, _levelID);
        AudioManager::Instance().StopLevelBackgroundMusic();
        if (!ABTestManager::Instance().IsAndroid()) {
            if (auto bg = ui.GetWindow<UIBackground>()) bg->OpenBlur(false, 1.6f);
        }

        if (_isHasWs) {
            AdManager::Instance().HideBannerAd();
            // Today is marked before the window opens and before the records and the count are
            // read for the report.
            data.SetWinningToday();
            ui.OpenWindow<UIWinningStreak>();
            const auto& records = data.UserData().WinningStreakRecords;
            const auto& current = data.CurrentWinningStreakDate;
            // The first streak ever means a single record and a current streak that starts and
            // ends on the same date. The next day the two dates differ and this is false.
            bool isFirst = records.size() == 1 && current.first == current.second;
            BiReport::Instance().ReportStreakIgnite(engine::DateTime::Today().ToString("d"), data.WinningStreakCount(), isFirst);
        } else {
            ShowPassLevelView();
        }
    } catch (const engine::OperationCanceledException&) {
        // Cancelled by an unload: the session may be gone, touch nothing.
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
    }
}

// Shows the result from the settle fields that PassLevel filled, so in classic mode it must come
// after the settlement. Without a level window nothing is opened.
void LevelFlow::ShowPassLevelView() {
    auto* uiManager = UIManager::Instance();
    if (uiManager == nullptr) return;
    auto& ui = *uiManager;
    auto levelMain = ui.GetWindow<UILevelMain>();
    if (!levelMain) return;
    // Daily challenges go back to the daily window and need neither the settle data nor the glow.
    if (_levelMode == ::LevelMode::DailyChallenge) {
        levelMain->Hide();
        auto daily = ui.OpenWindow<UIDaily>();
        daily->IsCompelting = true;
        return;
    }
    AdManager::Instance().HideBannerAd();
    engine::Debug::Log("[settle] 继续结算");
    auto settle = ui.OpenWindow<UISettle>();
    settle->SetData(_settleDataPlanStart, _settleDataPlanEnd, _settleDataPlanTotalStart, _settleDataPlanTotalEnd,
                    _settleDataPlanLastTarget, _settleDataBadgePath, _settleDataBadgeStart, _settleDataBadgeCount);
    // This group gets no glow line; instead the found-word window is raised above the settle
    // screen. The callback captures nothing and looks its windows up when it runs, so it doesn't
    // depend on this session still being there.
    if (ABTestManager::Instance().IsTpFeedbackGroup()) {
        settle->callBackWhenShow = [] {
            auto* manager = UIManager::Instance();
            if (manager == nullptr) return;
            if (auto main = manager->GetWindow<UILevelMain>()) main->Hide();
            if (auto found = manager->GetWindow<UIAnswerWordFound>()) found->SetTopMost();
        };
        return;
    }
    std::vector<engine::Vector3> positions;
    std::vector<engine::Color> colors;
    float width = 0;
    // Read now, while the level window still shows the line, and handed over as the settle
    // screen's glow.
    levelMain->GetLineRendererInfos(positions, colors, width);
    const auto& map = _levelRuntimeData->GetWordMap();
    // Only these two square boards narrow the line: a width of 16 becomes 13 on 4 by 4, and 20
    // becomes 18 on 5 by 5. Other sizes, such as 4 by 5, keep the width as read.
    if (map.Row == 4 && map.Column == 4) {
        width *= 0.8125f;
    } else if (map.Row == 5 && map.Column == 5) {
        width *= 0.9f;
    }
    settle->SetGlowEffectInfos(positions, colors, width);
    // The level window is hidden only when the settle screen shows, so it stays up until then.
    settle->callBackWhenShow = [] {
        auto* manager = UIManager::Instance();
        if (auto main = manager ? manager->GetWindow<UILevelMain>() : nullptr) main->Hide();
    };
}
