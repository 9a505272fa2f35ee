#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

namespace engine {
class Animator;
class GameObject;
class RectTransform;
class Text;
}

// The daily challenge screen: today's quote with the words found so far,
// and either the play button with today's player count or, once done, the
// countdown to the next quote and a way on to the classic levels.
class UIDailyView : public UI::UIView {
public:
    engine::Text* DateTxt = nullptr;
    engine::Text* ContentTxt = nullptr;
    engine::Text* NameTxt = nullptr;
    engine::Text* TipTxt = nullptr;
    engine::Text* BtnTxt = nullptr;
    engine::GameObject* CompletedObj = nullptr;
    engine::GameObject* QuoteRedDotObj = nullptr;
    engine::GameObject* QuoteObj = nullptr;
    engine::Animator* Ani = nullptr;
    engine::RectTransform* TipRct = nullptr;
    engine::RectTransform* DateRct = nullptr;
    engine::GameObject* PlayClassicBtn = nullptr;
    engine::GameObject* PlayDailyBtn = nullptr;

    void OnButtonClick(const std::string& buttonName) override;

    // The simulated count of players done today: per elapsed minute one draw
    // from the band of its hour (engine's seeded random).
    static int CacleNumberOfPeople(int hour, int minute);

    class UIDaily : public UI::UIViewWindow<UIDailyView> {
    public:
        ~UIDaily() override;

        bool IsCompelting = false;
        int _TotalNumber = 0;
        bool _hasDailyTask = false;

        void CloseClick();
        void PlayDailyLevel();
        void PlayClassicLevel();
        void QuoteClick();

        // After a completion: the task window opens this long after the view shows.
        static constexpr int kTaskWindowDelayMs = 2500;

    protected:
        void OnVisible() override;
        void OnViewBound() override;
        void OnHide() override;
        void OnClose() override;

    private:
        void ShowPlayerCount();
        void OnMinuteChange();
        void OnSecondChange();
        void OnDayChange();
        void Unsubscribe();
        engine::Task<> WaitSettleAni(engine::CancellationToken token);

        engine::EventHandle _minuteHandle = 0;
        engine::EventHandle _secondHandle = 0;
        engine::EventHandle _dayHandle = 0;
        engine::CancellationTokenSource _source;
    };
};

using UIDaily = UIDailyView::UIDaily;
