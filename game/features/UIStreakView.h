#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/features/StreakMonth.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

class PlayButtonCtrl;
class MonthCalendar;

// The streak calendar: today's hint with its countdown, the way into a
// level, the progress toward the next big win and the month title with its
// arrows, and the month pages.
class UIStreakView : public UI::UIView {
public:
    engine::GameObject* HintLightImgObj = nullptr;
    engine::GameObject* HintDarkImgObj = nullptr;
    engine::Text* HintStreakDaysTxt = nullptr;
    engine::Text* HintNoStreakDaysTxt = nullptr;
    engine::Text* HintTimeTxt = nullptr;
    engine::RectTransform* HintTimeTxtRT = nullptr;
    engine::GameObject* CounterObj = nullptr;
    engine::Text* UnstreakHintTipsTxt = nullptr;
    engine::Text* StreakHintTipsTxt = nullptr;
    engine::GameObject* HintGoBtnObj = nullptr;
    engine::GameObject* LeftPageBtn = nullptr;
    engine::GameObject* RightPageBtn = nullptr;
    engine::Text* CalendarMonthTxt = nullptr;
    engine::Text* LevelTxt = nullptr;
    engine::GameObject* LevelBtn = nullptr;
    ::PlayButtonCtrl* PlayButtonCtrl = nullptr;
    engine::Slider* RewardSlider = nullptr;
    engine::Text* RewardCountTxt = nullptr;
    engine::Text* RewardEncourageTipsTxt = nullptr;
    MonthCalendar* Calendar = nullptr;

    // Progress toward the next big-win day: the next multiple of 7 above the
    // count, and the bar (the share while the target is 14 or less, else 0.6
    // to 1 within the week).
    struct RewardProgress {
        int Target = 7;
        float Bar = 0;
    };
    static RewardProgress CalculateReward(int count);
    // The tip of a won day.
    static int WonTipId(int count);

    void OnClickCloseButton();
    void OnClickGoButton();
    void OnClickLevelButton();
    void OnClickLeftMonthButton();
    void OnClickRightMonthButton();

    class UIStreak : public UI::UIViewWindow<UIStreakView> {
    public:
        ~UIStreak() override;
        void Refresh();
        void RefreshData();
        void RefreshUI();
        void ChangeMonth(int diff);
        void CloseToHome();
        void Go();
        void PlayLevel();

        int CurrentMonthIndex() const { return _currentMonthIndex; }
        const std::vector<MonthDataModel>& Months() const { return _months; }
        bool IsCountingDown() const { return _countdown.has_value(); }

    protected:
        void OnVisible() override;
        void OnHide() override;
        void OnClose() override;

    private:
        void RefreshCalendar();
        void RefreshCalendarInternal();
        void DropCalendar();
        void RefreshCalendarTitle();
        void RefreshReward();
        void RefreshLevelButton();
        void RefreshHint();
        void StopCountdown();
        void UpdateHintTime(int totalSeconds);
        bool IsWonToday() const;

        engine::DateTime _startDate = StreakMonth::StartDate();
        engine::DateTime _endDate;
        engine::DateTime _curDate;
        std::vector<MonthDataModel> _months;
        int _currentMonthIndex = 0;
        std::optional<engine::Tween> _countdown;
        std::string _timeFormat;
        engine::EventHandle _newDay = 0;
    };

protected:
    void RegisterMethods() override;
};

using UIStreak = UIStreakView::UIStreak;
