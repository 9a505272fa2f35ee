/*
 * Plays the reward scene for a streak win. OnShow settles the count, the week and the coin amount,
 * OnVisible fills the widgets, and StartAnimation runs one sequence that ends by letting a box be
 * tapped. Opening a box credits the reward at once; the coin flight shown on Continue only replays
 * it on the counter. From there control runs through CloseAni's fade to HandBack, which returns to
 * the level's end. The view records the tweens it and its window start in _pending, so KillAll can
 * stop them before the objects their callbacks point to go away.
 */
#include "game/features/UIWinningStreakView.h"

#include <algorithm>
#include <exception>

#include "engine/anim/Tweens.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UITweens.h"
#include "game/data/DataCenter.h"
#include "game/data/GlobalTimer.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/records/UserData.h"
#include "game/features/WinStreakTitle.h"
#include "game/puzzle/session/LevelManager.h"
#include "game/services/BiReport.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/audio/VibrationManager.h"
#include "game/ui/effects/UICoinComponent.h"
#include "game/ui/effects/UICoinEffectView.h"
#include "game/ui/widgets/DTAnimation.h"
#include "game/ui/window/UIManager.h"
#include "game/common/Wired.h"
#include "game/puzzle/session/IAnswerWordTip.h"

namespace {

// The result may be null; callers test it and then leave the text widget as it was.
const std::string* StringOf(int id) { return GameFramework::Config::ConfigTables::Instance().FindString(id); }

void SetActive(engine::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

}  // namespace

// ---- the view ----

int UIWinningStreakView::TipId(int count) {
    // Counts up to 6 have a tip each, so 1 gives 412 and 6 gives 417. From 7 on five tips rotate:
    // 7 gives 418, 11 gives 422, and 12 is back at 418.
    if (count <= 6) return 411 + count;
    return 418 + (count - 7) % 5;
}

// Over draws of 0 to 99 the bands are 40, 30, 15 and 15 wide, so 30 coins come up 40% of the time
// and 100 coins 15%. The tests run in ascending order, each relying on the one before: a draw of
// 70 fails the first two and gives 80.
int UIWinningStreakView::CoinForDraw(int r) {
    if (r < 40) return 30;
    if (r < 70) return 50;
    if (r < 85) return 80;
    return 100;
}

// The small boxes differ only in the animation state they play. The amount was fixed in OnShow, so
// the choice of box does not change the reward.
void UIWinningStreakView::OnButtonClick(const std::string& buttonName) {
    auto* window = dynamic_cast<UIWinningStreak*>(Window());
    if (!window) return;
    if (buttonName == "btn_Continue") Close();
    else if (buttonName == "btn_Box01") window->ClickBox("OpenGreen");
    else if (buttonName == "btn_Box02") window->ClickBox("OpenBlue");
    else if (buttonName == "btn_Box03") window->ClickBox("OpenRed");
    else if (buttonName == "btn_BigBox") window->ClickBigBox();
}

// Does not close the window directly: it starts the chain of Continue, the reward flight, CloseAni
// and HandBack.
void UIWinningStreakView::Close() {
    if (auto* window = dynamic_cast<UIWinningStreak*>(Window())) window->Continue();
}

// The sound name is captured by value, so the delayed call does not depend on the caller's string
// still existing.
void UIWinningStreakView::PlaySound(float delay, const std::string& sound) {
    _pending.push_back(engine::Tweens::DelayedCall(delay, [sound] { AudioManager::Instance().PlaySound(sound); }, false));
}

void UIWinningStreakView::PlayVibrate(float delay) {
    _pending.push_back(engine::Tweens::DelayedCall(
        delay, [] { VibrationManager::Instance().Vibrate(VibrationManager::HapticMode::Heavy); }, false));
}

// Finished tweens stay in the list until this runs, hence the IsActive test before each kill.
// Clearing the list makes a second call, from OnDestroy after the window's OnClose, do nothing.
void UIWinningStreakView::KillAll() {
    for (auto& t : _pending) {
        if (t.IsActive()) t.Kill(false);
    }
    _pending.clear();
}

// The tweens go first because several of their callbacks hold a raw pointer to this view.
void UIWinningStreakView::OnDestroy() {
    KillAll();
    UIView::OnDestroy();
}

void UIWinningStreakView::MarkDay(WinStreakTitle* item, bool grow) {
    if (!item) return;
    SetActive(item->IsWinObj, true);
    if (item->WeekTxt) item->WeekTxt->SetColor(UnLockColor);
    // The growing mark is the second child of IsWinObj; with fewer than two children the day
    // simply shows as won without the animation.
    if (!grow || !item->IsWinObj || item->IsWinObj->ChildCount() < 2) return;
    auto* mark = item->IsWinObj->GetChild(1)->GetTransform();
    // Starting from zero scale is what makes the mark appear to grow; it has to be set before the
    // tween begins.
    mark->SetLocalScale({0, 0, 0});
    auto grow_ = engine::UITweens::Scale(mark, {1, 1, 1}, GouScaleTime);
    grow_.SetEase(GouScaleCurve);
    _pending.push_back(grow_);
}

// The two branches time the mark differently. For a big win the fill is part of the sequence, so
// the mark waits until the bar is full; otherwise the two overlap.
void UIWinningStreakView::ShowProgress(engine::Sequence& sequence, WinStreakTitle* item, float endValue, bool isBig) {
    if (isBig) {
        if (Slider) {
            auto fill = engine::UITweens::SliderValue(Slider, endValue, SliderValueTimeBig);
            fill.SetEase(SliderValueCurve);
            sequence.Append(fill);
        }
        sequence.AppendCallback([this, item] { MarkDay(item, false); });
        return;
    }
    // The fill starts on its own and the sequence does not wait for it. With the default times it
    // lasts 0.75 s while the mark starts after 0.5 s, so they overlap by 0.25 s. Being outside the
    // sequence, it needs its own entry in _pending.
    sequence.AppendCallback([this, endValue] {
        if (!Slider) return;
        auto fill = engine::UITweens::SliderValue(Slider, endValue, SliderValueTime);
        fill.SetEase(SliderValueCurve);
        _pending.push_back(fill);
    });
    sequence.AppendInterval(GouScaleDelay);
    sequence.AppendCallback([this, item] { MarkDay(item, true); });
    // Shorter by default than the mark's 0.75 s growth, so whatever the caller appended next
    // begins while the mark is still growing.
    sequence.AppendInterval(GouScaleDurtion);
}

void UIWinningStreakView::ShowHintMoveAni(std::function<void()> done) {
    // Calling done here keeps the closing chain going, since for a big win this flight is what
    // triggers CloseAni.
    if (!RewardHintRct || !RewardHingTagetPos) {
        if (done) done();
        return;
    }
    auto sequence = engine::Sequence::Create();
    sequence.AppendInterval(HintDelay);
    // The target is read as a local position, so it matches the hint's own coordinates only if
    // both share a parent space.
    const auto target = RewardHingTagetPos->LocalPosition();
    DTAnimation::DOCustomPathAndScale(RewardHintRct, &sequence, false, true, {target.x, target.y},
                                      {HintScale, HintScale}, HintMoveTime, HintMoveTime,
                                      engine::PathType::CubicBezier, engine::Ease::InSine, engine::Ease::InSine, 50,
                                      0.5f);
    sequence.OnComplete([done] {
        if (done) done();
    });
    sequence.Play();
    _pending.push_back(sequence);
    // Timed 0.2 s before the hint lands: 1.0 + 0.5 - 0.2 = 1.3 s with the defaults. The max keeps
    // the delay from going negative when the times are set very short.
    PlaySound(std::max(0.0f, HintDelay + HintMoveTime - 0.2f), "se_badge_collect");
}

// ---- the window ----

int UIWinningStreakView::UIWinningStreak::GetRangeCoin() { return CoinForDraw(engine::Random::Range(0, 100)); }

// Everything random or dependent on saved data is decided here once, so OnVisible and the box
// handlers all work with the same count and amount.
void UIWinningStreakView::UIWinningStreak::OnShow() {
    auto& data = DataCenter::Instance();
    auto& user = data.UserData();
    const engine::DateTime end = data.CurrentWinningStreakDate.second;
    // Guide texts are for the first showing only: the flag is saved as soon as it is read as
    // unset, so later windows skip this branch.
    if (!user.IsWinStreakUnLock) {
        _isGuide = true;
        user.SetWinStreakUnLock();
    }
    _currEnd = end;
    _wsCount = data.WinningStreakCount();
    _isBigWin = _wsCount % 7 == 0;
    // The start is the day before the row's first day. A count of 10 gives 3, which puts the
    // latest win in the third slot; a count of 14 gives 7 rather than 0, which keeps it in the
    // seventh slot instead of starting a new row.
    const int back = _wsCount % 7 == 0 ? 7 : _wsCount % 7;
    _currStart = _currEnd.AddDays(-back);
    _coinCount = _isBigWin ? 100 : GetRangeCoin();
}

void UIWinningStreakView::UIWinningStreak::OnVisible() {
    auto* view = View();
    if (!view) return;
    // Old and new counts are clamped separately to 0..9999, so a count of 1 shows 0 turning into
    // 1.
    if (view->OldWSCount) view->OldWSCount->SetText(std::to_string(std::clamp(_wsCount - 1, 0, 9999)));
    if (view->NewWSCount) view->NewWSCount->SetText(std::to_string(std::clamp(_wsCount, 0, 9999)));
    SetActive(view->GuideTxtObj, _isGuide);
    if (view->Slider) view->Slider->SetValue(0);
    for (int h = 0; h < 7; ++h) {
        auto* item = h < static_cast<int>(view->WinStreakTitles.size()) ? view->WinStreakTitles[h] : nullptr;
        const auto day = _currStart.AddDays(h + 1);
        if (item && item->WeekTxt) item->WeekTxt->SetText(GlobalTimer::GetTwoLetterWeekday(day));
        // Comparing dates without the time of day keeps the end day out of the past branch. It
        // stays unmarked here, because the opening sequence marks it later.
        if (day.Date() < _currEnd.Date()) {
            // Each past day overwrites the value, so the bar rests on the last one. With a count
            // of 10 it stops at 1/6, and the animation then carries it to 2/6.
            if (view->Slider) view->Slider->SetValue(h / 6.0f);
            if (item) {
                SetActive(item->IsWinObj, true);
                if (item->WeekTxt) item->WeekTxt->SetColor(view->UnLockColor);
            }
        } else {
            if (item) {
                SetActive(item->IsWinObj, false);
                if (item->WeekTxt) item->WeekTxt->SetColor(view->LockColor);
            }
            if (day.Date() == _currEnd.Date()) _currentIndex = h;
        }
    }
    if (const auto* next = StringOf(388); next && view->NextWSCount) {
        view->NextWSCount->SetText(engine::Format(*next, DataCenter::Instance().CalculateNextBigWinBefore()));
    }
    if (const auto* tip = StringOf(_isGuide ? 390 : TipId(_wsCount)); tip && view->TipTxt) view->TipTxt->SetText(*tip);
    SetActive(view->NormalObj, !_isBigWin);
    SetActive(view->BigObj, _isBigWin);
    const std::string reward = engine::Format(" x{0}", _coinCount);
    if (view->RewardTxt) view->RewardTxt->SetText(reward);
    if (view->RewardBigTxt) view->RewardBigTxt->SetText(reward);
    if (view->RewardHintTxt) view->RewardHintTxt->SetText(" x1");
    if (const auto* label = StringOf(_isGuide ? 391 : 387); label && view->ContinueBtnTxt) view->ContinueBtnTxt->SetText(*label);
    _uiCoinComponent = UICoinComponent::GetCoinDisplay(CoinDisplayName);
    if (_uiCoinComponent) {
        _uiCoinComponent->SetMaxCoinNumber(99999);
        // Shows the balance before the reward, as no box has been opened yet.
        _uiCoinComponent->SetCoinNumber(DataCenter::Instance().Coin());
    }
    SetActive(view->CoinObj, false);
    StartAnimation();
}

void UIWinningStreakView::UIWinningStreak::StartAnimation() {
    auto* view = View();
    if (!view) return;
    if (view->Ani) view->Ani->Play("Start");
    AudioManager::Instance().PlaySound("se_streak_ignite");
    view->PlaySound(1.622f, "se_streak_board");
    view->PlayVibrate(0.6f);
    auto sequence = engine::Sequence::Create();
    // Holds the sequence for the length of the opening clip; without an animator or a current clip
    // the wait is zero and the next step follows at once.
    sequence.AppendInterval(view->Ani && view->Ani->CurrentClip(0) ? view->Ani->CurrentClipLength(0) : 0.0f);
    sequence.AppendCallback([view] {
        if (view->FireAni) view->FireAni->Play("eff_fire_idel");
    });
    // A row with too few titles yields null, which MarkDay ignores, so the bar still fills and the
    // boxes still become available.
    auto* today = _currentIndex < static_cast<int>(view->WinStreakTitles.size()) ? view->WinStreakTitles[_currentIndex] : nullptr;
    view->ShowProgress(sequence, today, _currentIndex / 6.0f, _isBigWin);
    // Taps are accepted only from this point, and just one of the two flags is raised, so the
    // handler for the other kind of box returns early.
    sequence.AppendCallback([this, view] {
        if (_isBigWin) {
            if (view->Ani) view->Ani->Play("BigShow");
            SetActive(view->BigBoxShadow, false);
            _isCanBigClick = true;
        } else {
            if (view->Ani) view->Ani->Play("NormalShow");
            _isCanClick = true;
        }
        AudioManager::Instance().PlaySound("se_streak_reward");
    });
    sequence.Play();
    view->_pending.push_back(sequence);
}

void UIWinningStreakView::UIWinningStreak::ClickBox(const std::string& aniName) {
    if (!_isCanClick) return;
    _isCanClick = false;  // one box only
    auto* view = View();
    if (view) SetActive(view->CoinObj, true);
    BiReport::Instance().ReportRewardClaimClick(engine::Format("{0}_day_reward", _wsCount));
    // The coins join the balance on the tap, not when they land, so the payout does not depend on
    // the flight being played. The credit also comes before the view test, which guards only the
    // effects.
    DataCenter::Instance().AddCoin(_coinCount, "streak", true);
    if (!view) return;
    if (view->Ani) view->Ani->Play(aniName);
    view->PlayVibrate(1.1333f);
    view->PlaySound(0.19f, "se_streak_reward_open");
    view->PlaySound(1.7f, "se_button_show");
}

void UIWinningStreakView::UIWinningStreak::ClickBigBox() {
    // Uses its own flag, cleared before paying, so repeated taps cannot grant the coins and the
    // hint item twice.
    if (!_isCanBigClick) return;
    _isCanBigClick = false;
    auto* view = View();
    if (view) SetActive(view->CoinObj, true);
    BiReport::Instance().ReportRewardClaimClick(engine::Format("{0}_day_reward", _wsCount));
    DataCenter::Instance().AddCoin(_coinCount, "streak", true);
    DataCenter::Instance().UserData().AddHintItem(1);
    if (!view) return;
    if (view->Ani) view->Ani->Play("OpenBig");
    view->PlayVibrate(0.8333f);
    view->PlaySound(0.133f, "se_streak_reward_open");
    view->PlaySound(1.7f, "se_button_show");
}

void UIWinningStreakView::UIWinningStreak::Continue() {
    // Repeated presses would otherwise start a second flight and roll the counter back again.
    if (_isContinue) return;
    _isContinue = true;
    auto* view = View();
    if (!view) return;
    // The callback may fire after the window is gone, so it holds a weak reference and does
    // nothing if the lock fails.
    std::weak_ptr<UI::UIWindow> weak = weak_from_this();
    auto close = [weak] {
        if (auto self = std::static_pointer_cast<UIWinningStreak>(weak.lock())) self->CloseAni();
    };
    if (_isBigWin) {
        // No success callback is passed for the coins here: the hint's flight, started right
        // after, decides when to close.
        PlayCoinAnimation(_coinCount, view->RewardBigStartRct, {});
        view->ShowHintMoveAni(close);
    } else {
        PlayCoinAnimation(_coinCount, view->RewardStartRct, close);
    }
}

void UIWinningStreakView::UIWinningStreak::PlayCoinAnimation(int coinCount, engine::RectTransform* coinTrans,
                                                             std::function<void()> success,
                                                             std::function<void(int)> step) {
    auto* view = View();
    auto* ui = UI::UIManager::Instance();
    _uiCoinComponent = UICoinComponent::GetCoinDisplay(CoinDisplayName);
    if (!_uiCoinComponent || !view || !ui) {
        if (success) success();
        return;
    }
    _animationPlaying = true;
    // Raised over the boxes while the coins land, then back in its place.
    auto* counterTransform = _uiCoinComponent->GetTransform();
    // Must be read before the counter is moved to the end, or the original place could not be
    // restored.
    const int siblingIndex = counterTransform->GetSiblingIndex();
    counterTransform->SetAsLastSibling();
    // The balance already includes the reward, so the counter steps back and climbs again as coins
    // land. With 530 owned and a reward of 30 it restarts at 500.
    _uiCoinComponent->SetCoinNumber(DataCenter::Instance().Coin() - coinCount);
    _uiCoinComponent->GetGameObject()->SetActive(true);
    engine::Vector2 startPosition;
    engine::Vector2 startSize;
    if (coinTrans) {
        startPosition = engine::RectTransformUtility::WorldToScreenPoint(ui->UICamera(), coinTrans->Position());
        const auto r = coinTrans->GetRect();
        startSize = {r.width, r.height};
    }
    std::weak_ptr<UI::UIWindow> weak = weak_from_this();
    ui->OpenWindow<UICoinEffect>()->PlayCoinFlyAnimation(
        startPosition, startSize, _uiCoinComponent->GetCoinScreenPosition(), _uiCoinComponent->GetCoinSize(), coinCount,
        [weak, success, siblingIndex] {
            // The counter is looked up again by name rather than kept from before the flight.
            // Setting it to the real balance corrects any difference left by the landing steps.
            if (auto self = std::static_pointer_cast<UIWinningStreak>(weak.lock())) {
                self->_animationPlaying = false;
                if (auto* c = UICoinComponent::GetCoinDisplay(CoinDisplayName)) {
                    c->SetCoinNumber(DataCenter::Instance().Coin());
                    c->GetTransform()->SetSiblingIndex(siblingIndex);
                }
            }
            // Runs even when the window is gone, so a success callback has to check for itself, as
            // the one from Continue does.
            if (success) success();
        },
        [step](int landed) {
            if (auto* c = UICoinComponent::GetCoinDisplay(CoinDisplayName)) c->AddCoin(landed);
            if (step) step(landed);
        });
}

void UIWinningStreakView::UIWinningStreak::CloseAni() {
    // Keeps a second call from starting another fade and handing back twice.
    if (_closing) return;
    _closing = true;
    auto* view = View();
    if (!view) {
        HandBack();
        return;
    }
    SetActive(view->CoinObj, false);
    // The fade needs a CanvasGroup on the animator's object; without one the window hands back
    // immediately.
    auto* group = view->Ani ? view->Ani->GetComponent<engine::CanvasGroup>() : nullptr;
    engine::Debug::Log("[settle] 开始返回结算1");
    if (!group) {
        engine::Debug::Log("[settle] 开始返回结算2");
        HandBack();
        return;
    }
    group->SetAlpha(1);
    std::weak_ptr<UI::UIWindow> weak = weak_from_this();
    auto fade = engine::UITweens::Fade(group, 0.0f, 0.3f);
    fade.OnComplete([weak] {
        engine::Debug::Log("[settle] 开始返回结算2");
        if (auto self = std::static_pointer_cast<UIWinningStreak>(weak.lock())) self->HandBack();
    });
    view->_pending.push_back(fade);
}

void UIWinningStreakView::UIWinningStreak::HandBack() {
    auto* level = LevelManager::Instance();
    // Only a level in the Settle state has an end view to go back to; in other cases the window
    // just closes.
    if (!level || level->LevelStatus() != LevelStatus::Settle) {
        engine::Debug::LogWarning(engine::Format("[settle] 非正常关闭！ {0}", level == nullptr ? "True" : "False"));
        Close();
        return;
    }
    auto self = shared_from_this();  // closing may drop the last holder
    // An exception while closing or showing the tip is logged and swallowed, so ShowPassLevelView
    // below is still reached.
    try {
        if (level->LevelMode() == LevelMode::DailyChallenge) {
            engine::Debug::Log("[settle] 返回每日结算");
            Close();
            AudioManager::Instance().PlaySound("se_daily_game_win2");
        } else {
            // The settle view closes this window when it opens.
            engine::Debug::Log("[settle] 返回主线结算");
            if (auto* tip = Wired<IAnswerWordTip>::Get()) tip->ShowOrCloseTP(true);
        }
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("[settle] ") + e.what());
    }
    level->ShowPassLevelView();
}

// Stops delayed sounds and haptics that would otherwise fire after closing, such as the one set
// 1.7 s after a box opens.
void UIWinningStreakView::UIWinningStreak::OnClose() {
    if (auto* view = View()) view->KillAll();
}
