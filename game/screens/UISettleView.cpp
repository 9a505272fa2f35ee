/*
 * Drives the screen shown after a won classic level as a chain of steps: glows or hints fly to the
 * bag, the travel progress moves, then word brain, daily task and mega each get a chance to
 * interrupt, and last come the badge progress and the level buttons. A step that opens a window or
 * a guide returns without calling the next; methods such as TravelRewardReturn(),
 * DailyTaskReturn() and MegaReturn() take the chain up again. The coroutines share the token of
 * _source, which OnClose() cancels. Icon buttons start disabled and are enabled mainly by
 * LevelButtonSteps() at the chain's end.
 */
#include "game/screens/UISettleView.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/common/Wired.h"
#include "game/data/DataCenter.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/config/EffectManager.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/data/records/DailyChallengeData.h"
#include "game/data/records/UserData.h"
#include "game/features/ActivityManager.h"
#include "game/features/UIDailyView.h"
#include "game/features/UIWinningStreakView.h"
#include "game/features/badge/UINewBadgeView.h"
#include "game/features/dailytask/DailyTaskIconCtrl.h"
#include "game/features/dailytask/UIDailyTaskView.h"
#include "game/features/guide/GuideMgr.h"
#include "game/features/mega/MegaSettleIcon.h"
#include "game/features/mega/UIMegaView.h"
#include "game/features/travel/TravelCtrl.h"
#include "game/features/travel/UITravelRewardView.h"
#include "game/features/wordbrain/UIWordBrainView.h"
#include "game/features/wordbrain/WordBrainSettleIconCtrl.h"
#include "game/puzzle/session/ILevelNavigator.h"
#include "game/screens/UIAnswerWordFoundView.h"
#include "game/screens/UIBackgroundView.h"
#include "game/screens/UIHomeView.h"
#include "game/screens/UIScoreView.h"
#include "game/services/ABTestManager.h"
#include "game/services/AdManager.h"
#include "game/services/BiReport.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/effects/UICoinComponent.h"
#include "game/ui/effects/UICoinEffectView.h"
#include "game/ui/pictures/TextureCache.h"
#include "game/ui/shell/ToastManager.h"
#include "game/ui/window/UIManager.h"

namespace {

constexpr const char* kCoinDisplay = "CoinDisplayInReward2";
constexpr const char* kScene = "classic_success";
constexpr int kAdCoins = 100;

const EffectProfile& Profile() { return EffectManager::Instance().Profile(); }

void Toast(int id, std::optional<int> arg = std::nullopt) {
    const auto& strings = GameFramework::Config::ConfigTables::Instance().StringTableDict();
    auto it = strings.find(id);
    // An id missing from the string table shows nothing at all, so a caller gets no sign that its
    // toast was dropped.
    if (it == strings.end()) return;
    ToastManager::Instance().ShowToast(arg ? engine::Format(it->second.description, *arg) : it->second.description);
}

void SetInteractable(engine::Button* button, bool value) {
    if (button) button->SetInteractable(value);
}

int NewestLevel() { return DataCenter::Instance().GetNewestClassicLevelID(); }
int PassedLevel() { return DataCenter::Instance().UserData().PassedClassicLevelID; }
// True for 16, 18, 20 and so on; 14 is too low and 17 is odd. InitUIControls() and
// LevelButtonSteps() both ask this, so the place left for the ad button and the button itself
// agree as long as the newest level does not change in between.
bool AdOfferLevel(int n) { return n >= 16 && n % 2 == 0; }

// Waits for a tween to end; a cancelled wait kills it.
engine::Task<> Await(engine::Tween tween, engine::CancellationToken token) {
    // The handle stays in this frame; the wait only looks at it (no copy of
    // it lives in a temporary of the awaited expression).
    const engine::Tween* t = &tween;
    try {
        engine::Task<> wait = engine::WaitUntil([t] { return !t->IsActive() || t->IsComplete(); }, token);
        co_await wait;
    } catch (...) {
        tween.Kill(false);
        throw;
    }
    // A tween killed with its window ends the wait too: go no further.
    token.ThrowIfCancellationRequested();
}

engine::Task<> Seconds(float seconds, engine::CancellationToken token) {
    // Seconds are turned into whole milliseconds by rounding, so 0.3 becomes 300 and a float just
    // under a whole number does not lose a millisecond.
    co_await engine::Delay(static_cast<int>(std::lround(seconds * 1000.0f)), engine::DelayType::DeltaTime, token);
}

}  // namespace

// Static, so the recent titles are remembered from one settle window to the next; a member of the
// window would be empty each time and could repeat the last title.
std::deque<int> UISettleView::UISettle::_titleQ;

// ---- the view: template references and the click gate ----

namespace {

engine::Button* FindButtonOf(engine::GameObject* obj) {
    if (!obj) return nullptr;
    if (auto* b = obj->GetComponent<engine::Button>()) return b;
    return obj->GetComponentInChildren<engine::Button>(true);
}

}  // namespace

engine::Button* UISettleView::ButtonOf(engine::GameObject* obj) const {
    // The buttons found in OnBind() are preferred over a new search of the children. A null object
    // is never in the list and ends as a null button, which SetInteractable() ignores, so callers
    // pass optional icons without checking them.
    for (const auto& [owner, button] : _iconButtons) {
        if (owner == obj) return button;
    }
    return FindButtonOf(obj);
}

void UISettleView::OnBind() {
    // Cleared first, so binding again does not leave older pairs in front, where ButtonOf() would
    // find them before the new ones.
    _iconButtons.clear();
    for (auto* obj : {DailyObj, MegaObj, DailyTaskObj, WordBrainObj}) {
        if (obj) _iconButtons.emplace_back(obj, FindButtonOf(obj));
    }
    if (AniAni) AniAni->Play("UISettle_win", -1, 0.0f);
}

void UISettleView::OnButtonClick(const std::string& buttonName) {
    // One gate serves all buttons of the view: a press that is let through closes it, and until it
    // opens again other presses are dropped, whatever their name.
    if (_clickDelay < ButtonClickDelay) return;
    if (_updateBtnClickCo) _updateBtnClickCo->Kill(false);
    _clickDelay = 0.0f;
    // Setting the value to 1.0 opens the gate again only while ButtonClickDelay is not above 1.0;
    // a longer delay would need a larger value here, or every later click would be dropped.
    _updateBtnClickCo = engine::Tweens::DelayedCall(ButtonClickDelay, [this] { _clickDelay = 1.0f; }, false);
    auto* window = dynamic_cast<UISettle*>(Window());
    if (!window) return;
    if (buttonName == "btn_Play") window->PlayNextLevel();
    else if (buttonName == "btn_CommingSoon") window->ReturnHome();
    else if (buttonName == "btn_Mega") window->MegaClick();
    else if (buttonName == "btn_Badge") window->GoBadgeView();
    else if (buttonName == "btn_Reward") window->AddCoinReward();
    else if (buttonName == "btn_Daily") window->PlayDaily();
    else if (buttonName == "btn_DailyTask") window->PlayDailyTask();
    else if (buttonName == "btn_Brain") window->PlayWordBrain();
}

void UISettleView::OnDestroy() {
    // The delayed call writes to this view through a captured this, so it has to be killed before
    // the view goes away.
    if (_updateBtnClickCo) _updateBtnClickCo->Kill(false);
    UIView::OnDestroy();
}

// ---- what the level hands over ----

int UISettleView::UISettle::GetTitle() {
    int index = 0;
    do {
        // Draws until the index is not among the remembered ones. With {2, 0, 4} remembered, a 0
        // is drawn again, while a 1 is taken and the queue becomes {0, 4, 1}.
        index = engine::Random::Range(0, 5);
    } while (std::find(_titleQ.begin(), _titleQ.end(), index) != _titleQ.end());
    _titleQ.push_back(index);
    // Keeps the queue at three entries. It must stay shorter than the number of indexes that can
    // be drawn, or the loop above would find none free and never end.
    if (_titleQ.size() == 4) _titleQ.pop_front();
    return index;
}

// Builds a curve from S to E whose control points form a parallelogram with them: both ends are
// shifted by the same vector, of length L at the angle theta to the straight line. From (0, 0) to
// (100, 0), with 90 degrees and a height ratio of 0.5, L is 50 and the points are (0, 50) and
// (100, 50). The third value grows with the distance and scales the flight time.
std::tuple<engine::Vector3, engine::Vector3, float> UISettleView::UISettle::CalculateControlPoint(engine::Vector2 S, engine::Vector2 E) {
    const auto& profile = Profile();
    const float theta = profile.GameSuccess_GlowFlyRhomboidDegree * 0.017453292f;
    const float dx = E.x - S.x, dy = E.y - S.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Equal points have no direction and would divide by zero below; they yield a curve that stays
    // in place and a time factor of 0.
    if (d <= 0.0f) return {{S.x, S.y, 0.0f}, {E.x, E.y, 0.0f}, 0.0f};
    // Rounding can push the quotient slightly past 1, for which acos would return NaN, hence the
    // clamp.
    const float alpha = std::acos(std::clamp(dx / d, -1.0f, 1.0f));
    float phi = 0.0f;
    // acos gives only 0 to pi, so the sign of dy restores the half plane and the sign of dx picks
    // the side theta is added on. For moderate angles a rising flight thus bulges upwards and a
    // falling one downwards, to the left as to the right.
    if (dy >= 0) phi = dx > 0 ? alpha + theta : alpha - theta;
    else phi = dx > 0 ? -alpha - theta : theta - alpha;
    // Dividing by the sine makes the height of the parallelogram, not its slanted side, equal to
    // the distance times the ratio. The configured angle must therefore not be 0 or 180 degrees.
    const float L = d * profile.GameSuccess_GlowFlyRhomboidHeightRatio / std::sin(theta);
    const engine::Vector3 c1{S.x + L * std::cos(phi), S.y + L * std::sin(phi), 0.0f};
    const engine::Vector3 c2{E.x + L * std::cos(phi), E.y + L * std::sin(phi), 0.0f};
    const float k = (d + L) / static_cast<float>(profile.GameSuccess_GlowFlyBaseDistance);
    return {c1, c2, k};
}

engine::GameObject* UISettleView::UISettle::HostObject() const { return View() ? View()->GetGameObject() : nullptr; }

engine::CanvasGroup* UISettleView::UISettle::HostGroup() const {
    return View() ? View()->GetGameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
}

// Has to be called before the window becomes visible, since OnVisible() reads these values at
// once. A planStart not below planEnd means that the lap was completed: 0.8 to 0.3 flies to the
// end, shows the reward and starts over, while 0.3 to 0.8 is one plain flight. badgeStart is the
// count before this level; BadgeAni() adds the one just won.
void UISettleView::UISettle::SetData(float planStart, float planEnd, int totalStart, int totalEnd, int lastTarget,
                                     std::string badgePath, int badgeStart, int badgeCount) {
    PlanStart = planStart;
    PlanEnd = planEnd;
    TotalStart = totalStart;
    TotalEnd = totalEnd;
    LastTarget = lastTarget;
    BadgePath = std::move(badgePath);
    BadgeStart = badgeStart;
    BadgeCount = badgeCount;
}

// The positions are screen points, which GenerateGlowEffect() converts. Colours are matched by
// index and may be fewer than the positions; width is the size each glow image is scaled to.
void UISettleView::UISettle::SetGlowEffectInfos(std::vector<engine::Vector3> positions, std::vector<engine::Color> colors,
                                                float width) {
    GlowPositions = std::move(positions);
    GlowColors = std::move(colors);
    GlowWidth = width;
}

bool UISettleView::UISettle::WordBrainActive() const { return ActivityManager::Instance().IsWordBrainActive(); }
bool UISettleView::UISettle::DailyTaskActive() const { return ActivityManager::Instance().IsDailyTaskActive(); }

// ---- showing ----

void UISettleView::UISettle::OnShow() { _isAgain = false; }

void UISettleView::UISettle::OnVisible() {
    auto* view = View();
    if (!view) return;
    AudioManager::Instance().PlaySound("se_normal_game_win", true);
    if (view->RootObj) view->RootObj->SetActive(false);
    auto* ui = UI::UIManager::Instance();
    if (auto bg = ui ? ui->GetWindow<UIBackground>() : nullptr) bg->OpenBlur(true, 1.6f);
    _isMegaTest = ABTestManager::Instance().IsMegaTest();
    // Runs beside the rest of the show; nothing here waits for the streak window to be gone.
    WSClose(_source.Token()).Forget();
    InitUIControls();
    // The glows must exist before StartShow() runs, because PlayGlowFlyAnimation() takes an empty
    // list to mean that there is nothing to fly and opens the gate at once.
    GenerateGlowEffect();
    if (callBackWhenShow) callBackWhenShow();
    if (view->Plan) {
        // A flight of zero length puts the plane at its starting progress, from which
        // TravelProgress() later moves it.
        view->Plan->Play(0.0f, PlanStart, 0.0f);
        view->Plan->SetTravelPoints(TotalStart);
    }
    StartShow(_source.Token()).Forget();
    SetInteractable(view->BadgeBtn, false);
    _coinComponent = UICoinComponent::GetCoinDisplay(kCoinDisplay);
    if (_coinComponent) {
        _coinComponent->SetMaxCoinNumber(99999);
        _coinComponent->SetCoinNumber(DataCenter::Instance().Coin());
    }
}

engine::Task<> UISettleView::UISettle::WSClose(engine::CancellationToken token) {
    auto* ui = UI::UIManager::Instance();
    if (!ui || !ui->GetWindow<UIWinningStreak>()) co_return;
    co_await engine::Delay(320, engine::DelayType::DeltaTime, token);
    // The window is asked for again after each wait, as it may have been closed meanwhile by
    // something else.
    auto streak = ui->GetWindow<UIWinningStreak>();
    if (!streak) co_return;
    if (auto* v = streak->View(); v && v->ViewRoot()) {
        if (auto* mask = v->ViewRoot()->Find("Adapt/Mask"); mask && mask->GetGameObject()->GetComponent<engine::Image>()) {
            engine::Task<> fade = Await(engine::UITweens::Fade(mask->GetGameObject()->GetComponent<engine::Image>(), 0.0f, 0.4f), token);
            co_await fade;
        }
    }
    if (auto again = ui->GetWindow<UIWinningStreak>()) again->Close();
}

// Brings the controls to their state before the chain: optional parts hidden, icon buttons
// disabled, pictures requested. It uses the view unchecked, so it relies on OnVisible() having
// tested it.
void UISettleView::UISettle::InitUIControls() {
    auto* view = View();
    const int n = NewestLevel();
    const int p = PassedLevel();
    std::weak_ptr<UI::UIWindow> weak = weak_from_this();
    // The pictures come later; only a window still open takes them.
    // No place row, no badge name: the template's pictures stay.
    if (const auto badge = std::filesystem::path(BadgePath).stem().string(); !badge.empty()) {
        TextureCache::GetBadgeSprite(badge, [weak](engine::SpritePtr sprite) {
            auto self = std::static_pointer_cast<UISettle>(weak.lock());
            if (!self || !sprite || !self->View()) return;
            for (auto* image : {self->View()->BadgeImg, self->View()->BadgeImg2, self->View()->BadgeImg3}) {
                if (image) image->SetSprite(sprite);
            }
        });
    }
    if (view->Slider) view->Slider->GetGameObject()->SetActive(false);
    for (auto* obj : {view->CoinObj, view->RewardADObj, view->DailyTaskObj, view->BadgeObj}) {
        if (obj) obj->SetActive(false);
    }
    if (view->MegaObj) {
        view->MegaObj->SetActive(_isMegaTest);
        // The icons can be seen but not pressed while the chain runs; a click now would open a
        // window in the middle of a step. LevelButtonSteps() enables them at the end, and a guide
        // may enable one sooner.
        SetInteractable(view->ButtonOf(view->MegaObj), false);
    }
    if (view->PlayBtnObj) {
        view->PlayBtnObj->GetTransform()->SetLocalScale({0, 0, 0});
        // Hidden until the level buttons, and closed to clicks: a play before
        // then would skip the rest of the chain, a won badge's panel with it.
        SetPlayInteractable(false);
    }
    SetInteractable(view->ButtonOf(view->DailyObj), false);
    const bool dailyDone = DataCenter::Instance().DailyChallengeData().CompletedToday;
    if (view->DailyObj) view->DailyObj->SetActive(!dailyDone);
    if (!dailyDone) {
        // The lock and the grey tint use the same limit of 25 as PlayDailySteps(): at newest level
        // 24 the icon looks locked and a click only gives a toast. Change the limit in both places
        // together.
        if (view->DailyLockObj) view->DailyLockObj->SetActive(n < 25);
        if (view->DailyImg) view->DailyImg->SetColor(n < 25 ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color{1, 1, 1, 1});
    }
    BiReport::Instance().ReportClassicSuccessPv(!dailyDone);
    // On ad levels the play button starts at _playY, apart from the ad button; otherwise it sits
    // at 0, the height CoinFlightEnded() moves it to once the ad button has faded.
    if (view->PlayBtnObj) view->PlayBtnObj->GetTransform()->SetLocalPosition({0, AdOfferLevel(n) ? _playY : 0.0f, 0});
    TextureCache::GetSettleTitleSprite(GetTitle(), [weak](engine::SpritePtr sprite) {
        auto self = std::static_pointer_cast<UISettle>(weak.lock());
        if (!self || !sprite || !self->View() || !self->View()->TitleImg) return;
        self->View()->TitleImg->SetSprite(sprite);
        self->View()->TitleImg->SetNativeSize();
    });
    if (view->WordBrainObj) {
        const bool active = WordBrainActive();
        view->WordBrainObj->SetActive(active);
        if (active) {
            if (auto* icon = view->WordBrainObj->GetComponentInChildren<WordBrainIconCtrl>(true)) {
                auto* brain = ActivityManager::Instance().WordBrain();
                if (brain && brain->IsUnlock()) icon->SetData(true);
                else icon->SetLock();
            }
            SetInteractable(view->ButtonOf(view->WordBrainObj), false);
        }
    }
    if (DailyTaskActive() && view->DailyTaskObj) {
        view->DailyTaskObj->SetActive(true);
        SetInteractable(view->ButtonOf(view->DailyTaskObj), false);
        if (auto* icon = view->DailyTaskObj->GetComponentInChildren<DailyTaskIconCtrl>(true)) icon->SetData(p > 5);
    }
}

void UISettleView::UISettle::GenerateGlowEffect() {
    auto* view = View();
    auto* ui = UI::UIManager::Instance();
    // Leaving with no glows made does not block the show, since PlayGlowFlyAnimation() handles the
    // empty list.
    if (GlowPositions.empty() || !view->GlowEffect || !view->ViewRoot() || !ui) return;
    auto* root = view->ViewRoot();
    for (std::size_t i = 0; i < GlowPositions.size(); ++i) {
        engine::Vector2 local;
        // The level hands over screen points, while the copies are children of the root, so each
        // point is converted into the root's local space.
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            root, {GlowPositions[i].x, GlowPositions[i].y}, ui->UICamera(), local);
        auto* go = engine::Instantiate(view->GlowEffect->GetGameObject(), root);
        go->SetActive(true);
        auto* rt = go->GetRectTransform();
        float width = 0;
        if (auto* child = rt->Find("animation/Image")) {
            engine::Color c{1, 0, 1, 1};
            if (i < GlowColors.size()) c = GlowColors[i];
            if (auto* image = child->GetGameObject()->GetComponent<engine::Image>()) image->SetColor(c);
            if (auto* childRect = child->GetGameObject()->GetRectTransform()) width = childRect->GetRect().width;
        }
        rt->SetLocalPosition({local.x, local.y, 0});
        // Scales the copy so that its image gets the wanted width: GlowWidth 60 over an image 120
        // wide gives 0.5. A missing image or a zero width keeps scale 1 instead of dividing by
        // zero.
        const float s = width > 0 ? GlowWidth / width : 1.0f;
        rt->SetLocalScale({s, s, s});
        // Pushed in the order of the positions; the landing callbacks find their glow again by
        // this index.
        _glowEffects.push_back(rt);
    }
}

// Plays the first half of the chain. The flights to the bag do not get awaited directly: they set
// _isAgain when they are done, and the wait further down holds the travel progress back until
// then. A completed lap ends here with the reward window, and TravelRewardReturn() goes on from
// there.
engine::Task<> UISettleView::UISettle::StartShow(engine::CancellationToken token) {
    auto* ui = UI::UIManager::Instance();
    if (ABTestManager::Instance().IsTpFeedbackGroup()) {
        co_await engine::Delay(600, engine::DelayType::DeltaTime, token);
        auto found = ui ? ui->GetWindow<UIAnswerWordFound>() : nullptr;
        auto* view = View();
        if (found && view && view->BagTrans && ui) {
            std::weak_ptr<UI::UIWindow> weak = weak_from_this();
            const auto bag = engine::RectTransformUtility::WorldToScreenPoint(ui->UICamera(), view->BagTrans->Position());
            found->PlayHintFlyAnimation(
                bag,
                [weak] {
                    if (auto self = std::static_pointer_cast<UISettle>(weak.lock())) self->PlayBagAnimation();
                },
                [weak] {
                    if (auto self = std::static_pointer_cast<UISettle>(weak.lock())) self->_isAgain = true;
                });
        } else {
            // With no hints to fly nobody else would open the gate, and the wait below would last
            // until the window closes.
            _isAgain = true;
        }
    } else {
        PlayGlowFlyAnimation();
    }
    auto* view = View();
    if (WordBrainActive() && view && view->WordBrainObj) {
        auto* brain = ActivityManager::Instance().WordBrain();
        auto* icon = view->WordBrainObj->GetComponentInChildren<WordBrainSettleIconCtrl>(true);
        if (brain && brain->IsUnlock() && brain->LastScore() < brain->MaxScore() && icon &&
            icon->GetGameObject()->ActiveInHierarchy()) {
            // Not awaited, so the word brain progress plays alongside the flights, unlike the mega
            // keys below, which hold the chain until they have arrived.
            icon->PlayProgressAni(view->KeyStartPos1).Forget();
        }
    }
    if (_isMegaTest && view && view->MegaObj) {
        if (auto* mega = view->MegaObj->GetComponentInChildren<MegaSettleIcon>(true)) {
            engine::Task<> keys = mega->FlyKeys(view->KeyStartPos);
            co_await keys;
            token.ThrowIfCancellationRequested();
        }
    }
    {
        engine::Task<> again = engine::WaitUntil([this] { return _isAgain; }, token);
        co_await again;
    }

    const bool completed = PlanStart >= PlanEnd;
    float end = PlanEnd;
    int endTotal = TotalEnd;
    float d = Profile().Settle_AircraftFlyTime;
    // A completed lap is flown in two halves. With PlanStart 0.8 and PlanEnd 0.3 the plane goes
    // from 0.8 to 1.0 and the total to LastTarget in half the time; after the reward,
    // FinishTravel() goes from 0 to 0.3 in the other half.
    if (completed) {
        endTotal = LastTarget;
        end = 1.0f;
        d *= 0.5f;
    }
    co_await TravelProgress(PlanStart, end, TotalStart, endTotal, d, token);
    token.ThrowIfCancellationRequested();
    // Only an unfinished lap goes straight on to the next step. After a full lap the chain stops
    // at the reward window instead, so word brain and the others are not judged twice.
    if (!completed) {
        JudgeAndShowWordBrain();
        co_return;
    }
    if (auto* v = View(); v && v->BagAnimation) v->BagAnimation->Play(BagAnimationWinName, -1, 0.0f);
    co_await Seconds(0.3f, token);
    if (!ui) co_return;
    auto reward = ui->OpenWindow<UITravelReward>();
    reward->SetStart(endTotal);
}

engine::Task<> UISettleView::UISettle::TravelProgress(float from, float to, int totalFrom, int totalTo, float duration,
                                                      engine::CancellationToken token) {
    auto* view = View();
    if (!view || !view->Plan) co_return;
    // The number and the plane run side by side for the same duration, but only the plane's tween
    // is awaited. If there is no tween, the step counts as finished at once.
    view->Plan->PlayTravelPoints(totalFrom, totalTo, duration);
    std::optional<engine::Tween> fill = view->Plan->Play(from, to, duration);
    if (!fill) co_return;
    engine::Task<> wait = Await(*fill, token);
    co_await wait;
    token.ThrowIfCancellationRequested();
}

void UISettleView::UISettle::PlayBagAnimation() {
    auto* view = View();
    if (!view || !view->BagAnimation) return;
    // Both clips from their start: a lap's win pose must not linger under the collect.
    view->BagAnimation->Play(BagAnimationWinName, -1, 0.0f);
    view->BagAnimation->Play(BagAnimationName, -1, 0.0f);
}

// Sends the glows to the bag along curved paths and opens the _isAgain gate for StartShow(). Every
// way through has to lead to that flag being set, or the show would stand still before the travel
// progress.
void UISettleView::UISettle::PlayGlowFlyAnimation() {
    auto* view = View();
    auto* ui = UI::UIManager::Instance();
    if (_glowEffects.empty() || !view || !ui) {
        _isAgain = true;
        return;
    }
    engine::Vector2 E{};
    if (view->BagTrans && view->ViewRoot()) {
        // The glows move in the root's local space, so the bag's world position is taken through
        // screen space into the same one.
        const auto screen = engine::RectTransformUtility::WorldToScreenPoint(ui->UICamera(), view->BagTrans->Position());
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(view->ViewRoot(), screen, ui->UICamera(), E);
    }
    const auto& profile = Profile();
    std::weak_ptr<UI::UIWindow> weak = weak_from_this();
    const std::size_t count = _glowEffects.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto* glow = _glowEffects[i];
        const auto p = glow->LocalPosition();
        const auto [c1, c2, k] = CalculateControlPoint({p.x, p.y}, E);
        float t = k * profile.GameSuccess_GlowFlyDuration;
        // Long flights are cut to the maximum plus or minus a random share, so they do not all
        // land in the same instant: with a maximum of 1.0 and a spread of 0.1 they take about 0.9
        // to 1.1.
        if (t >= profile.GameSuccess_GlowFlyMaxDuration) {
            t = profile.GameSuccess_GlowFlyMaxDuration +
                engine::Random::Range(-profile.GameSuccess_GlowFlyFloating, profile.GameSuccess_GlowFlyFloating);
        }
        auto sequence = engine::Sequence::Create();
        if (profile.GameSuccess_GlowFlyDelayTime > 0) sequence.AppendInterval(profile.GameSuccess_GlowFlyDelayTime);
        auto path = engine::Tweens::PathTween(
            [glow] { return glow->LocalPosition(); }, [glow](engine::Vector3 v) { glow->SetLocalPosition(v); },
            {{E.x, E.y, 0}, c1, c2}, t, engine::PathType::CubicBezier, 10);
        path.SetEase(profile.GameSuccess_GlowFlySpeedEase);
        sequence.Append(path);
        sequence.AppendCallback([weak, i, count] {
            auto self = std::static_pointer_cast<UISettle>(weak.lock());
            if (!self) return;
            AudioManager::Instance().PlaySound("se_normal_point", false);
            // The size is tested again because the callback runs later, when the list may no
            // longer be as it was when the index was taken.
            if (i < self->_glowEffects.size()) self->_glowEffects[i]->GetGameObject()->SetActive(false);
            // The bag reacts once, to the glow with index 0, and the glow with the last index
            // opens the gate; the others only sound and vanish.
            if (i == 0) self->PlayBagAnimation();
            if (i + 1 == count) self->_isAgain = true;
        });
        // Kept so that OnClose() can kill the flights, whose setters hold plain pointers to the
        // glow objects.
        _glowFlyTweens.push_back(sequence);
    }
}

// ---- the chain ----

void UISettleView::UISettle::TravelRewardReturn(int totalStart) {
    TravelRewardReturned = totalStart;
    // The lap's coins landed on the reward's own counter, not on this one.
    RefreshCoin();
    // The total handed in is where the reward left off, so the second flight counts from there up
    // to TotalEnd.
    FinishTravel(totalStart, _source.Token()).Forget();
}

// Resumes the icons and flies the rest of a completed lap, from 0 to PlanEnd, before the chain
// goes on with the same step that an unfinished lap reaches directly.
engine::Task<> UISettleView::UISettle::FinishTravel(int totalStart, engine::CancellationToken token) {
    auto* view = View();
    if (!view) co_return;
    if (DailyTaskActive() && view->DailyTaskObj) {
        if (auto* icon = view->DailyTaskObj->GetComponentInChildren<DailyTaskIconCtrl>(true)) icon->ResumAni();
    }
    auto* brain = ActivityManager::Instance().WordBrain();
    if (WordBrainActive() && brain && brain->IsUnlock() && view->WordBrainObj) {
        if (auto* icon = view->WordBrainObj->GetComponentInChildren<WordBrainSettleIconCtrl>(true)) icon->ResumAni();
    }
    if (view->MegaObj) {
        if (auto* mega = view->MegaObj->GetComponentInChildren<MegaSettleIcon>(true)) mega->SetData(true);
    }
    co_await TravelProgress(0.0f, PlanEnd, totalStart, TotalEnd, Profile().Settle_AircraftFlyTime * 0.5f, token);
    token.ThrowIfCancellationRequested();
    JudgeAndShowWordBrain();
}

// First of the steps that may interrupt the chain. It opens the word brain window if the guide
// check passes and there is a reward, or if a double reward is still being collected; otherwise it
// hands on to the daily task. Opening returns without calling the next step, so the two windows do
// not pile up.
void UISettleView::UISettle::JudgeAndShowWordBrain() {
    auto* brain = ActivityManager::Instance().WordBrain();
    auto* ui = UI::UIManager::Instance();
    if (WordBrainActive() && brain && ui &&
        ((GuideMgr::Instance().JudgeGuideForWordBrain() && brain->HasReward()) || brain->HasDoubleRewardInGeting())) {
        ui->OpenWindow<UIWordBrain>()->_isSettle = true;
        BiReport::Instance().ReportWordBrainPv(kScene);
        return;
    }
    JudgeAndShowDailyTask();
}

void UISettleView::UISettle::JudgeAndShowDailyTask() {
    auto* view = View();
    auto* ui = UI::UIManager::Instance();
    auto* tasks = ActivityManager::Instance().DailyTask();
    if (!DailyTaskActive() || !view || !ui || !tasks) {
        // Each missing part skips this step rather than ending the chain; without the call the
        // play button would never appear.
        JudgeAndShowMega();
        return;
    }
    auto* icon = view->DailyTaskObj ? view->DailyTaskObj->GetComponentInChildren<DailyTaskIconCtrl>(true) : nullptr;
    if (GuideMgr::Instance().JudgeAndShowGuideForDailyTask()) {
        // The guide needs the player to press something, so these buttons are enabled now, ahead
        // of LevelButtonSteps().
        SetInteractable(view->ButtonOf(view->DailyObj), true);
        SetInteractable(view->ButtonOf(view->DailyTaskObj), true);
        tasks->DailyTaskInit();
        if (icon) icon->SetData(true);
        return;
    }
    // The argument tells whether this level completes the badge: with BadgeStart 4 and BadgeCount
    // 5 it is true, with BadgeStart 3 it is false.
    if (tasks->MainLevelPassShow(BadgeStart + 1 == BadgeCount)) {
        ui->OpenWindow<UIDailyTask>()->_isSettle = true;
        BiReport::Instance().ReportDailyTasksPv(kScene);
        // The player is looking at the tasks now, so the red dot is cleared before the icon is set
        // again.
        DataCenter::Instance().ActivitySaveData().SetHasRedDotForDailyTask(false);
        if (icon) icon->SetData(true);
        return;
    }
    JudgeAndShowMega();
}

void UISettleView::UISettle::DailyTaskReturn() {
    // A guide may have enabled this button early; it is disabled again until LevelButtonSteps() so
    // that the remaining steps run undisturbed.
    if (auto* view = View()) SetInteractable(view->ButtonOf(view->DailyTaskObj), false);
    // The counter is a fixture of this screen from its first frame; hiding
    // it here would leave the screen without one. It shows what the tasks paid.
    RefreshCoin();
    JudgeAndShowMega();
}

void UISettleView::UISettle::SetPlayInteractable(bool value) {
    auto* view = View();
    if (!view || !view->PlayBtnObj) return;
    // All buttons below the object are switched, because it may hold more than one and a single
    // one left enabled would let a click through.
    for (auto* button : view->PlayBtnObj->GetComponentsInChildren<engine::Button>(true)) button->SetInteractable(value);
}

void UISettleView::UISettle::RefreshCoin() {
    // The ad's own flight sets the counter as its coins land.
    if (_hasCoinAni) return;
    auto* coin = UICoinComponent::GetCoinDisplay(kCoinDisplay);
    if (!coin) return;
    coin->SetCoinNumber(DataCenter::Instance().Coin());
    coin->GetGameObject()->SetActive(true);
}

void UISettleView::UISettle::JudgeAndShowMega() {
    if (_isMegaTest && GuideMgr::Instance().JudgeAndShowMegaForSettle()) {
        // When the mega guide takes over, its button must be pressable. The chain then rests until
        // MegaReturn().
        if (auto* view = View()) SetInteractable(view->ButtonOf(view->MegaObj), true);
        return;
    }
    BadgeAni(_source.Token()).Forget();
}

void UISettleView::UISettle::MegaReturn() {
    auto* view = View();
    if (!view) return;
    if (view->MegaObj) {
        if (auto* mega = view->MegaObj->GetComponentInChildren<MegaSettleIcon>(true)) mega->SetData(true);
    }
    auto* button = view->ButtonOf(view->MegaObj);
    // The button's state tells where the player came from. During a guide MegaClick() disabled it,
    // so the chain is still waiting and goes on here; if it is enabled, mega was opened from the
    // finished screen, and the badge progress must not play a second time.
    if (button && !button->IsInteractable()) BadgeAni(_source.Token()).Forget();
}

// Moves the badge progress on by one level. With BadgeStart 3 and BadgeCount 10 the text goes from
// 3/10 to 4/10 and the bar from 0.3 to 0.4, then the level buttons follow. When the badge is
// complete they do not follow.
engine::Task<> UISettleView::UISettle::BadgeAni(engine::CancellationToken token) {
    auto* view = View();
    if (!view) co_return;
    // Beyond this level the badge part is left out, but the level buttons still have to be called,
    // or the screen would have no way on.
    if (PassedLevel() > 1900) {
        LevelButtonAni();
        co_return;
    }
    // A count of 0 is treated as 1, so the fractions below do not divide by zero.
    const float count = BadgeCount > 0 ? static_cast<float>(BadgeCount) : 1.0f;
    if (view->ProgressTxt) view->ProgressTxt->SetText(engine::Format("{0}/{1}", BadgeStart, BadgeCount));
    if (view->Slider) {
        view->Slider->SetValue(static_cast<float>(BadgeStart) / count);
        view->Slider->GetGameObject()->SetActive(true);
    }
    if (view->BadgeObj) view->BadgeObj->SetActive(true);
    const float e = static_cast<float>(BadgeStart + 1) / count;
    const auto& profile = Profile();
    if (view->Slider) {
        auto tween = engine::UITweens::SliderValue(view->Slider, e, profile.Settle_BadgeProgress);
        tween.SetEase(profile.Settle_BadgeProgressCurve);
        _tweens.push_back(tween);
    }
    // Waits for the length of the bar's tween, not for the tween itself, so the step takes the
    // same time when there is no slider.
    co_await Seconds(profile.Settle_BadgeProgress, token);
    // Taken again after the wait, since the pointer from before it may no longer hold.
    view = View();
    if (!view) co_return;
    if (view->ProgressTxt) view->ProgressTxt->SetText(engine::Format("{0}/{1}", BadgeStart + 1, BadgeCount));
    // Compared with 0.99 rather than 1 so that float rounding cannot hide a full badge: 9 + 1 of
    // 10 gives 1.0 and goes on to the unlock, 8 + 1 of 10 gives 0.9 and ends here.
    if (e < 0.99f) {
        LevelButtonAni();
        co_return;
    }
    AudioManager::Instance().PlaySound("se_badge_unlock", true);
    if (view->AniAni) view->AniAni->Play("Badge_gain_b", -1, 0.0f);
    if (view->BadgeAni) view->BadgeAni->SetEnabled(true);
    co_await Seconds(profile.Settle_BadgeActivateTime, token);
    // The badge-gained panel takes over from here.
}

void UISettleView::UISettle::LevelButtonAni() { LevelButtonSteps(_source.Token()).Forget(); }

// Ends the chain: it enables the buttons that InitUIControls() disabled and brings in the play
// button, after the ad button on levels that offer one.
engine::Task<> UISettleView::UISettle::LevelButtonSteps(engine::CancellationToken token) {
    auto* view = View();
    if (!view) co_return;
    const int n = NewestLevel();
    if (view->AniAni) view->AniAni->SetEnabled(false);
    SetInteractable(view->BadgeBtn, true);
    SetInteractable(view->ButtonOf(view->MegaObj), true);
    if (!DataCenter::Instance().DailyChallengeData().CompletedToday) {
        SetInteractable(view->ButtonOf(view->DailyObj), true);
        // The guide call stands first on purpose: it both judges and shows, so with the operands
        // swapped an inactive daily task would keep the daily guide from appearing.
        if (GuideMgr::Instance().JudgeAndShowGuideForDaily() && DailyTaskActive()) {
            if (auto* tasks = ActivityManager::Instance().DailyTask()) tasks->DailyTaskInit();
        }
    }
    if (AdOfferLevel(n) && view->RewardADObj) {
        view->RewardADObj->SetActive(true);
        if (auto* ani = view->RewardADObj->GetComponent<engine::Animator>()) ani->Play("RewardAD_show", -1, 0.0f);
        // Lets the ad button appear first; the play button follows after PlayAniDelay.
        co_await Seconds(view->PlayAniDelay, token);
        view = View();
        if (!view) co_return;
    }
    AudioManager::Instance().PlaySound("se_button_show", false);
    SetPlayInteractable(true);
    if (view->PlayBtnObj) {
        // InitUIControls() shrank the object to scale 0, so something has to bring it back: its
        // own animation or, without an animator, the plain scale of 1.
        if (auto* ani = view->PlayBtnObj->GetComponent<engine::Animator>()) ani->Play("PlayBtn_show", -1, 0.0f);
        else view->PlayBtnObj->GetTransform()->SetLocalScale({1, 1, 1});
    }
    // The rating dialog is tied to exactly nine passed levels, so it does not come up after the
    // eighth or the tenth.
    if (PassedLevel() == 9) {
        if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UIScore>();
    }
    SetInteractable(view->ButtonOf(view->DailyTaskObj), true);
    SetInteractable(view->ButtonOf(view->WordBrainObj), true);
    _levelButtonsShown = true;
}

// ---- the buttons ----

void UISettleView::UISettle::PlayNextLevel() {
    // Refused while the ad's coins are flying; CoinFlightEnded() clears the flag, which is why
    // each flight has to end there.
    if (_hasCoinAni) return;
    _isNextLevel = true;
    BiReport::Instance().ReportClassicPlayClick(kScene);
    auto self = shared_from_this();  // entering the level may close windows
    if (auto* nav = Wired<ILevelNavigator>::Get()) nav->GotoNewestClassicLevel();
    Close();
}

void UISettleView::UISettle::ReturnHome() {
    if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UIHome>();
    Close();
}

void UISettleView::UISettle::MegaClick() {
    // The limit is on the newest level: at 14 the click gives a toast naming level 14, at 15 mega
    // opens.
    if (NewestLevel() < 15) {
        Toast(426, 14);
        return;
    }
    auto* view = View();
    auto* mega = view && view->MegaObj ? view->MegaObj->GetComponentInChildren<MegaSettleIcon>(true) : nullptr;
    BiReport::Instance().ReportMegaPv(kScene, mega && mega->IsCanOpenBox());
    if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UIMega>();
    // Besides stopping a second click during the guide, the disabled button is the sign by which
    // MegaReturn() knows that it has to resume the chain.
    if (GuideMgr::Instance().IsGuiding() && view) SetInteractable(view->ButtonOf(view->MegaObj), false);
}

void UISettleView::UISettle::GoBadgeView() {
    AudioManager::Instance().PlaySound("se_button_click", true);
    BiReport::Instance().ReportTravelDisplayClick(kScene);
    auto* ui = UI::UIManager::Instance();
    if (!ui) return;
    ui->OpenWindow<UINewBadge>();
    if (auto bg = ui->GetWindow<UIBackground>()) bg->OpenBlur(false, 1.6f);
    // This window stays open under the badge window: it is moved to the front of the sibling list
    // rather than closed.
    if (auto* obj = WindowObject()) obj->GetTransform()->SetAsFirstSibling();
}

void UISettleView::UISettle::AddCoinReward() {
    auto* view = View();
    if (!view) return;
    // Disabled before the ad is asked for, so a double tap cannot request two. The second callback
    // enables it again; after a paid reward it stays disabled.
    SetInteractable(view->RewardBtn, false);
    BiReport::Instance().ReportWinCoinsClick();
    std::weak_ptr<UI::UIWindow> weak = weak_from_this();
    AdManager::Instance().ShowRewardAd(
        "classic_success_coins",
        [weak](AdManager::RewardResult) {
            auto self = std::static_pointer_cast<UISettle>(weak.lock());
            if (!self) return;
            DataCenter::Instance().AddCoin(kAdCoins, "classic_win_coins", false);
            // Must be set before the call below: without a counter that call ends the flight at
            // once and clears the flag, and setting it afterwards would block the play button for
            // good.
            self->_hasCoinAni = true;
            self->PlayCoinAnimation(kAdCoins);
        },
        [weak](AdManager::RewardResult) {
            auto self = std::static_pointer_cast<UISettle>(weak.lock());
            if (self && self->View()) SetInteractable(self->View()->RewardBtn, true);
        },
        5.0f);
}

void UISettleView::UISettle::PlayDaily() { PlayDailySteps(_source.Token()).Forget(); }

// Leaves for the daily challenge, or for its own window when today's is already completed. The
// screen fades out before the next one is opened.
engine::Task<> UISettleView::UISettle::PlayDailySteps(engine::CancellationToken token) {
    if (NewestLevel() < 25) {
        Toast(33);
        co_return;
    }
    if (auto* group = HostGroup()) {
        engine::Task<> fade = Await(engine::UITweens::Fade(group, 0.0f, 0.3f), token);
        co_await fade;
        token.ThrowIfCancellationRequested();
    }
    BiReport::Instance().ReportDailyClick(kScene);
    auto* ui = UI::UIManager::Instance();
    // A strong reference in the coroutine's frame keeps the window alive while other windows open
    // and through its own Close().
    auto self = shared_from_this();
    if (DataCenter::Instance().DailyChallengeData().CompletedToday) {
        if (ui) ui->OpenWindow<UIDaily>();
        Close();
        co_return;
    }
    {
        // A level entered under a running guide would pull the screen away beneath it, so the
        // guide is allowed to end first.
        engine::Task<> guide = engine::WaitUntil([] { return !GuideMgr::Instance().IsGuiding(); }, token);
        co_await guide;
    }
    if (auto* nav = Wired<ILevelNavigator>::Get()) {
        nav->GotoLevel(DataCenter::Instance().DailyChallengeData().DailyLevel, LevelMode::DailyChallenge);
    }
    Close();
}

void UISettleView::UISettle::PlayDailyTask() {
    if (NewestLevel() < 6) {
        Toast(469);
        return;
    }
    auto* ui = UI::UIManager::Instance();
    if (!ui) return;
    auto window = ui->OpenWindow<UIDailyTask>();
    BiReport::Instance().ReportDailyTasksPv(kScene);
    auto& guide = GuideMgr::Instance();
    // The window is marked as part of the settle chain only when the daily task guide led here,
    // not for an ordinary click.
    if (guide.IsGuiding() && guide.Type() == GuideMgr::GuideType::DailyTask) window->_isSettle = true;
    auto& activity = DataCenter::Instance().ActivitySaveData();
    if (activity.HasRedDotForDailyTaskIcon) {
        activity.SetHasRedDotForDailyTask(false);
        auto* view = View();
        if (auto* icon = view && view->DailyTaskObj ? view->DailyTaskObj->GetComponentInChildren<DailyTaskIconCtrl>(true) : nullptr) {
            icon->SetData(true);
        }
    }
    // While a guide runs, the daily button is taken back so that the player cannot leave the
    // guided path; LevelButtonSteps() enables it later if the challenge is still open.
    if (guide.IsGuiding() && View()) SetInteractable(View()->ButtonOf(View()->DailyObj), false);
}

void UISettleView::UISettle::PlayWordBrain() {
    // Counts passed levels, unlike the checks for mega and the daily task, which use the newest
    // one: 14 passed is refused, 15 is enough.
    if (PassedLevel() < 15) {
        Toast(476);
        return;
    }
    if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UIWordBrain>();
    BiReport::Instance().ReportWordBrainPv(kScene);
}

// ---- the ad's coins ----

void UISettleView::UISettle::PlayCoinAnimation(int coinCount) {
    auto* view = View();
    auto* ui = UI::UIManager::Instance();
    // Looked up again: the counter may have gone since the screen showed.
    _coinComponent = UICoinComponent::GetCoinDisplay(kCoinDisplay);
    const int target = DataCenter::Instance().Coin();
    if (!_coinComponent || !view || !ui) {
        // The coins are paid all the same; without the flight its end must
        // still come, or "btn_Play" stays dead behind the flag.
        CoinFlightEnded(target);
        return;
    }
    if (view->CoinObj) view->CoinObj->SetActive(true);
    _coinComponent->SetCoinNumber(target - coinCount);
    _coinComponent->ChangeParent(view->ViewRoot());
    _coinComponent->GetGameObject()->SetActive(true);
    // Remembers that the counter was borrowed, so that either CoinFlightEnded() or OnClose() gives
    // it back to its own parent, and only once.
    _coinAnimationParented = true;
    engine::Vector2 startPosition, startSize;
    if (view->CoinImageTrans) {
        startPosition = engine::RectTransformUtility::WorldToScreenPoint(ui->UICamera(), view->CoinImageTrans->Position());
        const auto r = view->CoinImageTrans->GetRect();
        startSize = {r.width, r.height};
    }
    std::weak_ptr<UI::UIWindow> weak = weak_from_this();
    ui->OpenWindow<UICoinEffect>()->PlayCoinFlyAnimation(
        startPosition, startSize, _coinComponent->GetCoinScreenPosition(), _coinComponent->GetCoinSize(), coinCount,
        [weak, target] {
            auto self = std::static_pointer_cast<UISettle>(weak.lock());
            if (self) self->CoinFlightEnded(target);
        },
        [](int landed) {
            // The counter is looked up for every landing instead of being captured, because it may
            // disappear during the flight.
            if (auto* c = UICoinComponent::GetCoinDisplay(kCoinDisplay)) c->AddCoin(landed);
        });
}

// The common end of the flight, also reached when there was none. It sets the exact balance,
// whatever the landings added up to, gives the counter back and reopens the play button and
// RefreshCoin(). The flags are cleared before the view is tested, so they do not depend on it.
void UISettleView::UISettle::CoinFlightEnded(int target) {
    if (auto* c = UICoinComponent::GetCoinDisplay(kCoinDisplay)) {
        c->SetCoinNumber(target);
        if (_coinAnimationParented) c->ResetParent();
    }
    _coinAnimationParented = false;
    _hasCoinAni = false;
    auto* view = View();
    if (!view) return;
    const float d = 0.3f;
    for (auto* obj : {view->RewardADObj, view->CoinObj}) {
        if (auto* group = obj ? obj->GetComponent<engine::CanvasGroup>() : nullptr) _tweens.push_back(engine::UITweens::Fade(group, 0.0f, d));
    }
    if (view->PlayBtnObj) {
        auto* t = view->PlayBtnObj->GetTransform();
        const auto p = t->LocalPosition();
        // With the ad button fading, the play button slides from its ad-level height to 0, its
        // place on other levels; x and z are kept.
        _tweens.push_back(engine::UITweens::LocalMove(t, {p.x, 0.0f, p.z}, d));
    }
}

// ---- closing ----

void UISettleView::UISettle::OnClose() {
    // Cancelled first, so the waiting coroutines stop instead of starting new tweens or windows
    // after the lists below have been emptied.
    _source.Cancel();
    for (auto& t : _glowFlyTweens) {
        // Killed without completing: jumping to the end would run the landing callbacks, with
        // their sounds, on a closing window.
        if (t.IsActive() && !t.IsComplete()) t.Kill(false);
    }
    _glowFlyTweens.clear();
    for (auto& t : _tweens) {
        if (t.IsActive()) t.Kill(false);
    }
    _tweens.clear();
    if (_coinAnimationParented) {
        // If the window closes in mid-flight, the borrowed counter still hangs under this view's
        // root and has to go back before that root is removed.
        if (auto* c = UICoinComponent::GetCoinDisplay(kCoinDisplay)) c->ResetParent();
        _coinAnimationParented = false;
    }
    if (auto* ui = UI::UIManager::Instance()) {
        if (auto bg = ui->GetWindow<UIBackground>()) bg->OpenBlur(false, 1.6f);
    }
    // Drops whatever the callback captured, so it is not kept alive by a closed window.
    callBackWhenShow = nullptr;
}
