/*
 * Drives the in-level screen. The view finds its board and prompt renderers, throttles button
 * presses and forwards them by name to its window, and the window turns them into calls on the
 * current LevelManager. RefreshForChangeLevel pushes a level's state into the renderers, title,
 * coins and item buttons; after that, level and data events keep the screen current. Item use goes
 * through one shared routine that checks, applies and then charges. The session is looked up
 * afresh in nearly every method, because it can be missing or replaced while the window lives on.
 * Event callbacks hold a raw pointer to the window, so they must be removed before it is
 * destroyed.
 */
#include "game/screens/UILevelMainView.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ui/audio/AudioManager.h"
#include "game/data/config/EffectManager.h"
#include "game/ui/window/UIManager.h"
#include "game/data/config/GameConfig.h"
#include "game/common/Wired.h"
#include "game/puzzle/session/ILevelNavigator.h"
#include "game/puzzle/session/LevelManager.h"
#include "game/puzzle/prompter/WordPrompterRenderer.h"
#include "game/screens/RectAutoSize.h"
#include "game/ui/widgets/StateLength.h"
#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Text.h"
#include "game/data/DataCenter.h"
#include "game/data/GlobalTimer.h"
#include "game/data/records/GuideSaveData.h"
#include "game/data/records/UserData.h"
#include "game/data/config/ConfigTables.h"
#include "game/features/ActivityManager.h"
#include "game/features/UIBonusWordView.h"
#include "game/features/UIDailyView.h"
#include "game/features/guide/GuideMgr.h"
#include "game/puzzle/boosters/LevelItemCtrl.h"
#include "game/screens/UIHomeView.h"
#include "game/services/BiReport.h"
#include "game/services/UIAdCoinView.h"
#include "game/ui/audio/VibrationManager.h"
#include "game/ui/effects/UICoinComponent.h"
#include "game/ui/pictures/SkinnedMgr.h"
#include "game/ui/shell/ToastManager.h"

namespace {

// Id in the string table; its text is used as a format pattern that takes the level number.
constexpr int kTitleText = 74;

// An id missing from the table gives an empty string, so callers show blank text instead of
// failing.
std::string StringOf(int id) {
    const auto& strings = GameFramework::Config::ConfigTables::Instance().StringTableDict();
    auto it = strings.find(id);
    return it != strings.end() ? it->second.description : std::string();
}

// Tolerates a null object, so callers can pass view references that were not wired up.
void SetActive(engine::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

bool IsDaily(const LevelManager& level) { return level.LevelMode() == LevelMode::DailyChallenge; }

}  // namespace

// BoardRenderer may be the renderer itself or another component beside it: the cast is tried
// first, then a lookup on the same object. Null means no board, and callers test for that.
WordBoardRenderer* UILevelMainView::Board() const {
    if (auto* board = dynamic_cast<WordBoardRenderer*>(BoardRenderer)) return board;
    return BoardRenderer ? BoardRenderer->GetComponent<WordBoardRenderer>() : nullptr;
}

WordPrompterRenderer* UILevelMainView::Prompter() const {
    if (auto* prompter = dynamic_cast<WordPrompterRenderer*>(PrompterRenderer)) return prompter;
    return PrompterRenderer ? PrompterRenderer->GetComponent<WordPrompterRenderer>() : nullptr;
}

// Runs when the view is attached. Both renderers receive the window, which is null if the bound
// window is of another type.
void UILevelMainView::OnBind() {
    auto* window = dynamic_cast<UILevelMain*>(Window());
    if (auto* board = Board()) board->Initialize(window);
    // The prompt area lies somewhere below the view; its own component is the renderer.
    if (!PrompterRenderer) PrompterRenderer = GetGameObject()->GetComponentInChildren<WordPrompterRenderer>(true);
    if (auto* prompter = Prompter()) prompter->Initialize(window);
    if (CoinComponent) CoinComponent->SetMaxCoinNumber(99999);
    // The template is hidden because it only serves as the model handed to the pool. Its letters
    // go under ViewRoot, or under the view's own transform when there is no root. Without a
    // template no new pool is made here.
    if (LetterTemplate) {
        LetterTemplate->GetGameObject()->SetActive(false);
        _animatedTextElementPool = std::make_unique<AnimatedTextElementPool>(LetterTemplate, ViewRoot() ? ViewRoot() : GetTransform());
    }
    _animatedTexts.clear();
    _answerWordSequences.clear();
}

// Restarts the opening state from its beginning and returns that state's length at once, without
// waiting for it; 0 means there is no animator.
float UILevelMainView::PlayUIOpenAnimation() {
    if (!UIAnimation) return 0.0f;
    UIAnimation->Play(UIOpenAnimation, -1, 0.0f);
    return StateLength(*UIAnimation, UIOpenAnimation);
}

float UILevelMainView::PlayUICloseAnimation() {
    if (!UIAnimation) return 0.0f;
    UIAnimation->Play(UICloseAnimation, -1, 0.0f);
    return StateLength(*UIAnimation, UICloseAnimation);
}

// Caches the resizable rects, inactive ones included. UpdateBounds walks this cache, so a rect
// added later is missed until this runs again.
void UILevelMainView::GetRectAutoSizeCom() { ComboNeis = GetGameObject()->GetComponentsInChildren<RectAutoSize>(true); }

// The same length PlayUIOpenAnimation returns, but without starting anything.
float UILevelMainView::GetUIOpenAnimationDuration() const { return UIAnimation ? StateLength(*UIAnimation, UIOpenAnimation) : 0.0f; }

// Animations are stopped before the renderers are shut down. The window's OnClose also shuts both
// renderers down, so DeInitialize must cope with a repeated call when both paths run.
void UILevelMainView::OnUnbind() {
    ClearAllAnimation();
    CancelTravelKeyAnimation();  // its wait would come back to a gone view
    if (auto* board = Board()) board->DeInitialize();
    if (auto* prompter = Prompter()) prompter->DeInitialize();
}

void UILevelMainView::OnButtonClick(const std::string& buttonName) {
    // Handled ahead of the throttle, so this button neither waits for the delay nor starts one for
    // the others.
    if (buttonName == "btn_Twister") {
        if (auto* prompter = Prompter()) prompter->ShowTwisterGuide();
        return;
    }
    // One timestamp serves the buttons below, so a press on one briefly blocks the rest too.
    // Unscaled time keeps the delay the same when the game's time scale changes. A refused press
    // does not move the timestamp, so repeated tapping cannot extend the wait.
    const double now = engine::Time::UnscaledTime();
    if (now - _lastAcceptedClick < ButtonClickDelay) return;
    _lastAcceptedClick = now;
    auto* window = dynamic_cast<UILevelMain*>(Window());
    if (!window) return;
    const std::string& n = buttonName;
    // Three names lead to one handler: OnClickItem decides from the saved data, not from the name,
    // whether the use is free, owned or paid.
    if (n == "Hint" || n == "FreeHint" || n == "OwnedHint") {
        window->OnClickHintButton();
    } else if (n == "Fan" || n == "FreeFan" || n == "OwnedFan") {
        window->OnClickFanButton();
    } else if (n == "Dian" || n == "FreeDian" || n == "OwnedDian") {
        window->OnClickDianButton();
    } else if (n == "Rotate") {
        window->OnClickReverseButton();
    } else if (n == "BonusWord") {
        window->OnClickBonusButton();
    } else if (n == "Coin") {
        window->OnClickGetCoinButton();
    } else if (n == "AdCoin") {
        window->OnClickAdCoinButton();
    } else if (n == "SkinnedButton") {
        window->OnClickBackButton();  // may close this view: nothing after it
    }
}


// Covers a window destroyed without OnClose. After a normal close both calls find nothing
// subscribed and do no harm.
UILevelMainView::UILevelMain::~UILevelMain() {
    UnsubscribeLevelEvents();
    UnsubscribeDataEvents();
}

WordBoardRenderer* UILevelMainView::UILevelMain::Board() const { return View() ? View()->Board() : nullptr; }

WordPrompterRenderer* UILevelMainView::UILevelMain::Prompter() const { return View() ? View()->Prompter() : nullptr; }

// Loads the current session's level into the screen, and can run again on the same window for the
// next level. Leftover animations go first, then the renderers get the new map, then the texts and
// buttons follow. With no session it stops after the animation and subscription steps.
void UILevelMainView::UILevelMain::RefreshForChangeLevel() {
    ++_refreshCount;
    if (View()) View()->ClearAllAnimation();
    _lastAnswerWordAnimationDuration = 0.0f;
    // A lightning cut short by the last level's hiding must not block this one.
    _dianList.clear();
    _isPlay = false;
    // Kept as the opening animation's length; 0 when there is no view or animator.
    Duration = View() ? View()->PlayUIOpenAnimation() : 0.0f;
    SubscribeLevelEvents();
    auto* level = LevelManager::Instance();
    if (level && level->GetWordMap()) RefreshPrompter(*level);
    if (auto* board = Board(); level && board && level->GetWordMap()) {
        // The map goes in first, since the found lines, hinted lines, fanned letters and reversal
        // that follow all describe that map. Leaving one out would lose that part of a resumed
        // level's progress.
        board->SetWordMap(*level->GetWordMap());
        board->SetFoundAnswerWordLines(level->GetFoundAnswerLines());
        board->SetHintAnswerWordLines(level->GetHintAnswerLines());
        board->SetFanChars(level->GetFanCharIndexes());
        board->SetBoardReverse(level->IsWordBoardReversed());
    }
    if (!level || !View()) return;
    RefreshTitle(*level);
    RefreshCoin();
    RefreshBonusWordState();
    RefreshItemStates(*level);
    // Made invisible through its alpha, so the object itself stays active.
    if (View()->TravelKeyObj) View()->TravelKeyObj->SetAlpha(0.0f);
    // The first normal level hides the rotate and return buttons; a daily challenge shows them
    // whatever its id.
    const bool extras = IsDaily(*level) || level->LevelID() != 1;
    SetActive(View()->RotateObj, extras);
    SetActive(View()->ReturnObj, extras);
    // Comes last, so a tutorial starts when the buttons have their visibility and state for this
    // level.
    GuideMgr::Instance().JudgeAndShowGuideForGameStart();
}

// A daily challenge shows its date text; a normal level fills its number into the title pattern.
void UILevelMainView::UILevelMain::RefreshTitle(LevelManager& level) {
    auto* text = View() ? View()->LevelTitleText : nullptr;
    if (!text) return;
    if (IsDaily(level)) {
        text->SetText(GlobalTimer::GetDailyLevelTimeStr());
    } else {
        text->SetText(engine::Format(StringOf(kTitleText), level.LevelID()));
    }
}

// Runs both on a level refresh and on each coin change event, so visibility is worked out again
// each time: hidden in normal level 1, shown otherwise.
void UILevelMainView::UILevelMain::RefreshCoin() {
    auto* level = LevelManager::Instance();
    auto* coin = View() ? View()->CoinComponent : nullptr;
    if (!coin || !level) return;
    coin->GetGameObject()->SetActive(IsDaily(*level) || level->LevelID() != 1);
    coin->SetCoinNumber(DataCenter::Instance().Coin());
}

// The jar shows once its tutorial is done or while it runs.
void UILevelMainView::UILevelMain::RefreshBonusWordVisibility() {
    auto* view = View();
    if (!view) return;
    auto& data = DataCenter::Instance();
    auto& guide = GuideMgr::Instance();
    const bool shown = data.GuideSaveData().IsBonusWords || (guide.IsGuiding() && guide.Type() == GuideMgr::GuideType::BonusWords);
    if (view->BonusWordAnimation) view->BonusWordAnimation->GetGameObject()->SetActive(shown);
}

// Runs on a level refresh and whenever the bonus score changes. The text is capped, so 99 shows as
// "99" and 100 as "99+", while the fill and the red dot use the uncapped score. The dot appears
// from exactly JarSize upwards.
void UILevelMainView::UILevelMain::RefreshBonusWordState() {
    auto* view = View();
    if (!view) return;
    auto& data = DataCenter::Instance();
    RefreshBonusWordVisibility();
    const int score = data.UserData().BonusScore;
    if (view->BonusWordScoreText) view->BonusWordScoreText->SetText(score >= 100 ? std::string("99+") : std::to_string(score));
    if (view->BonusWordProgressImage) view->BonusWordProgressImage->SetFillAmount(static_cast<float>(score) / UIBonusWordView::JarSize);
    SetActive(view->BonusReddotObj, score >= UIBonusWordView::JarSize);
}

// Needs a bound view, which RefreshForChangeLevel checks beforehand. The thresholds are exclusive:
// hint and ad coins appear from level 4, the fan from 7 and the lightning from 15, while a daily
// challenge shows them all.
void UILevelMainView::UILevelMain::RefreshItemStates(LevelManager& level) {
    auto* view = View();
    const bool daily = IsDaily(level);
    const int id = level.LevelID();
    auto show = [](LevelItemCtrl* ctrl, bool on, LevelItemCtrl::ItemType type) {
        if (!ctrl) return;
        ctrl->GetGameObject()->SetActive(on);
        // A hidden control gets no data; it receives its type on the refresh that first shows it.
        if (on) ctrl->SetData(type);
    };
    show(view->HintCtrl, daily || id > 3, LevelItemCtrl::ItemType::Hint);
    SetActive(view->AdCoinObj, daily || id > 3);
    show(view->FanCtrl, daily || id > 6, LevelItemCtrl::ItemType::Fan);
    show(view->DianCtrl, daily || id > 14, LevelItemCtrl::ItemType::Dian);
    RefreshHintAndDianState();
    RefreshFanButtonState();
}

// Hint and lightning share one answer because both draw their words from FindOnePromptWordForHint;
// when no word is left to hint, both are switched off together.
void UILevelMainView::UILevelMain::RefreshHintAndDianState() {
    auto* level = LevelManager::Instance();
    if (!level || !View()) return;
    const bool any = level->HasAnyPromptWordToHint();
    if (View()->HintCtrl) View()->HintCtrl->SetState(any);
    if (View()->DianCtrl) View()->DianCtrl->SetState(any);
}

void UILevelMainView::UILevelMain::RefreshFanButtonState() {
    auto* level = LevelManager::Instance();
    if (!level || !View() || !View()->FanCtrl) return;
    View()->FanCtrl->SetState(level->HasAnyConfusedWordCharToFan());
}

// False while the activity is not running or has no data object, so callers then fall back to
// normal prices and amounts.
bool UILevelMainView::UILevelMain::HasWordBrainBuff(WordBrainRewardType type) {
    auto& activities = ActivityManager::Instance();
    if (!activities.IsWordBrainActive()) return false;
    auto* brain = activities.WordBrain();
    return brain && brain->HasBuffFromItem(type);
}

void UILevelMainView::UILevelMain::ResetPromptTime() {
    if (auto* prompter = Prompter()) prompter->ResetTime();
}

void UILevelMainView::UILevelMain::OnClickHintButton() { OnClickItem(Item::Hint); }
void UILevelMainView::UILevelMain::OnClickFanButton() { OnClickItem(Item::Fan); }
void UILevelMainView::UILevelMain::OnClickDianButton() { OnClickItem(Item::Dian); }

// The shared path for the three items. It refuses when there is nothing to act on, then pays from
// the first source available: the free use, the owned stock, then coins. The item is applied
// before anything is charged, and a failed application costs nothing.
void UILevelMainView::UILevelMain::OnClickItem(Item item) {
    auto* level = LevelManager::Instance();
    if (!level) return;
    struct Row {
        int toast;
        WordBrainRewardType buy;
        int price;
        const char* buffReason;
        const char* reason;
        const char* name;  // the ad-coin sources' middle part
    };
    // Indexed by the numeric value of Item, so the row order must match the enum's.
    static const Row rows[] = {
        {249, WordBrainRewardType::HintBuy, 200, "word_brain_hint_coins", "hint_use", "hint"},
        {462, WordBrainRewardType::FanBuy, 300, "word_brain_fan_coins", "fan_use", "fan"},
        {464, WordBrainRewardType::LightningBuy, 400, "word_brain_blast_hint_coins", "blast_use", "blast"},
    };
    const Row& row = rows[static_cast<int>(item)];
    auto& data = DataCenter::Instance();
    auto& user = data.UserData();
    const bool freeUnspent = item == Item::Hint ? !user.FreeHintItemUsed : item == Item::Fan ? !user.FreeFanItemUsed : !user.FreeDianItemUsed;
    const int owned = item == Item::Hint ? user.HintItemCount : item == Item::Fan ? user.FanItemCount : user.DianItemCount;
    const int coins = data.Coin();

    // Tested before any payment source, so a level with nothing left to reveal shows a toast and
    // never leads to the ad window. This exit leaves the prompt timer running.
    const bool usable = item == Item::Fan ? level->HasAnyConfusedWordCharToFan() : level->HasAnyPromptWordToHint();
    if (!usable) {
        ToastManager::Instance().ShowToast(StringOf(row.toast));
        return;
    }
    const bool buyBuff = HasWordBrainBuff(row.buy);
    // The buff halves the price: a hint drops from 200 to 100. A player with 120 coins and no
    // stock can then buy it, while without the buff the same player gets the ad window.
    const int price = buyBuff ? row.price / 2 : row.price;
    // Dispatches to the chosen item's effect. True means at least some effect was found, and that
    // result decides whether the branches below charge.
    auto apply = [&] {
        return item == Item::Hint ? HintAnswerWord() : item == Item::Fan ? FaningSumeConfusedWordChars() : DianAnswerWord();
    };
    bool ok = false;
    if (freeUnspent) {
        ok = apply();
        if (ok) {
            if (item == Item::Hint) {
                user.UseFreeHintItem();
                // The free hint also adds 2 to the stock, so the next two hints come from there
                // before coins are asked for. The other items have no such gift.
                user.AddHintItem(2);
            } else if (item == Item::Fan) {
                user.UseFreeFanItem();
            } else {
                user.UseFreeDianItem();
            }
        }
    } else if (owned >= 1) {
        ok = apply();
        if (ok) {
            if (item == Item::Hint) user.UseHintItem(-1);
            else if (item == Item::Fan) user.UseFanItem(-1);
            else user.UseDianItem(-1);
        }
    } else if (coins < price) {
        // Builds the report sources from mode and item; a fan in a normal level gives
        // "classic_fan_coins", "classic_fan_get" and "classic_fan_lack".
        const std::string mode = IsDaily(*level) ? "daily_" : "classic_";
        const std::string name = row.name;
        ShowAdCoinWindow(mode + name + "_coins", mode + name + "_get", mode + name + "_lack");
        ResetPromptTime();
        return;
    } else {
        ok = apply();
        // Holding exactly the price is enough. The reason string keeps discounted purchases apart
        // from full-price ones.
        if (ok) data.AddCoin(-price, buyBuff ? row.buffReason : row.reason, true);
    }
    if (ok && View()) {
        if (item == Item::Fan) {
            // Runs after the charge, so the control is given its data when the free flag, stock
            // and coins already have their new values.
            if (View()->FanCtrl) View()->FanCtrl->SetData(LevelItemCtrl::ItemType::Fan);
            RefreshFanButtonState();
            AudioManager::Instance().PlaySound("se_fan");
        } else {
            auto* ctrl = item == Item::Hint ? View()->HintCtrl : View()->DianCtrl;
            if (ctrl) ctrl->SetData(item == Item::Hint ? LevelItemCtrl::ItemType::Hint : LevelItemCtrl::ItemType::Dian);
            RefreshHintAndDianState();
            if (item == Item::Hint) {
                // Stopping first makes a quick second hint restart the sound instead of layering
                // it. The lightning has no sound here because PlayDian plays one per word.
                AudioManager::Instance().StopAudio("se_hint");
                AudioManager::Instance().PlaySound("se_hint");
            }
        }
    }
    ResetPromptTime();
}

namespace {

// The colour the level gave the hinted prompt word.
engine::Color HintColorOf(LevelManager& level, const std::string& word) {
    auto [words, colors] = level.GetHintPromptWords();
    if (words && colors) {
        // Searches from the newest entry back, so if a word is listed twice the later colour wins.
        // The test sits in the decrement because the index is unsigned and could never fall below
        // zero. A word without a matching colour is passed over, ending in white.
        for (std::size_t i = words->size(); i-- > 0;) {
            if ((*words)[i] == word && i < colors->size()) {
                const auto& c = (*colors)[i];
                // Converts byte channels to the engine's 0 to 1 range: 255 becomes 1.0 and 51
                // becomes 0.2.
                return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
            }
        }
    }
    return engine::Color::White();
}

}  // namespace

// Relies on OnClickItem having checked the session. With the buff it tries for two words but still
// counts as one use, and finding just one is a success. The colour is looked up after the word is
// taken, because it comes from the level's list of hinted words.
bool UILevelMainView::UILevelMain::HintAnswerWord() {
    auto* level = LevelManager::Instance();
    const bool twice = HasWordBrainBuff(WordBrainRewardType::HintUse);
    bool any = false;
    for (int i = 0; i < (twice ? 2 : 1); ++i) {
        auto found = level->FindOnePromptWordForHint(twice ? "double_hint" : "hint");
        if (!found) break;
        any = true;
        const auto color = HintColorOf(*level, found->second);
        if (auto* board = Board()) board->HintAnswerWord(found->first, color, true);
        if (auto* prompter = Prompter()) prompter->HintPromptWord(found->second, color);
    }
    return any;
}

// Blows away confusing letters, in two passes with the buff. An empty first pass returns false, so
// nothing is charged; an empty second pass merely ends the loop, since the first one already had
// an effect. The wind effect plays once for both passes.
bool UILevelMainView::UILevelMain::FaningSumeConfusedWordChars() {
    auto* level = LevelManager::Instance();
    const int passes = HasWordBrainBuff(WordBrainRewardType::FanUse) ? 2 : 1;
    for (int i = 0; i < passes; ++i) {
        auto chars = level->FindHalfConfusedWordChars();
        if (chars.empty()) {
            if (i == 0) return false;
            break;
        }
        if (auto* board = Board()) {
            for (int index : chars) board->FanChar(index, true);
        }
    }
    if (auto* board = Board()) board->PlayFanWindEffect();
    if (View() && View()->FanAni) View()->FanAni->Play("eff_ani_zimu", -1, 0.0f);
    return true;
}

// Takes up to 6 words with the buff, otherwise DIAN_COUNTS, and stops early when the level runs
// out. The words are chosen from the level at once; showing them is left to the queue that
// PlayDian works through. The other buff only changes the reported reason, not the amount.
bool UILevelMainView::UILevelMain::DianAnswerWord() {
    auto* level = LevelManager::Instance();
    const int count = HasWordBrainBuff(WordBrainRewardType::LightningUse) ? 6 : DIAN_COUNTS;
    const std::string reason = HasWordBrainBuff(WordBrainRewardType::LightningBuy) ? "blast_hint_discount" : "blast_hint";
    std::vector<FindWord> taken;
    for (int i = 0; i < count; ++i) {
        auto found = level->FindOnePromptWordForHint(reason);
        if (!found) break;
        taken.push_back({found->first, found->second});
    }
    if (taken.empty()) return false;
    _dianList.insert(_dianList.end(), taken.begin(), taken.end());
    // One loop at a time drains the queue. If it is already running, the appended words are picked
    // up in turn, and a second loop would make the strikes overlap.
    if (!_isPlay) {
        _isPlay = true;
        PlayDian().Forget();
    }
    return true;
}

// Shows the queued words one by one with a pause after each. It holds just a weak reference across
// the pause, so the window can be destroyed meanwhile and the loop then ends. The playing flag
// must be cleared on the exits where the window survives, or later lightnings would queue without
// ever being shown.
engine::Task<> UILevelMainView::UILevelMain::PlayDian() {
    std::weak_ptr<UI::UIWindow> weak = weak_from_this();
    while (true) {
        auto self = std::static_pointer_cast<UILevelMain>(weak.lock());
        if (!self) co_return;
        if (self->_dianList.empty()) {
            self->_isPlay = false;
            co_return;
        }
        FindWord word = self->_dianList.front();
        // Removed before it is shown, so a word is not struck again on the next turn.
        self->_dianList.erase(self->_dianList.begin());
        if (auto* level = LevelManager::Instance()) {
            const auto color = HintColorOf(*level, word.promptWord);
            if (auto* board = self->Board()) board->DianAnswerWord(word.wordLine, color, true);
            if (auto* prompter = self->Prompter()) prompter->HintPromptWord(word.promptWord, color);
        }
        AudioManager::Instance().PlaySound("se_lightning");
        // The profile gives seconds and the wait takes whole milliseconds: 0.25 becomes 250, and
        // any fraction of a millisecond is dropped.
        const int delayMs = static_cast<int>(EffectManager::Instance().Profile().Prompter_DianDelay * 1000.0f);
        // Drops the strong reference before suspending; otherwise the waiting coroutine would keep
        // a closed window alive.
        self.reset();
        co_await engine::Delay(delayMs);
        auto again = std::static_pointer_cast<UILevelMain>(weak.lock());
        if (!again) co_return;
        if (!again->IsShown()) {
            // The hidden window serves the next level: leave nothing behind.
            again->_dianList.clear();
            again->_isPlay = false;
            co_return;
        }
    }
}

// The level's own reversed flag flips only if the board accepted the turn. This keeps the two in
// step for RefreshForChangeLevel, which restores the board from the level's flag.
void UILevelMainView::UILevelMain::OnClickReverseButton() {
    auto* board = Board();
    if (board && board->ReverseBoard()) {
        AudioManager::Instance().StopAudio("se_rotate");
        AudioManager::Instance().PlaySound("se_rotate");
        if (auto* level = LevelManager::Instance()) level->ReverseWordBoard();
    }
    ResetPromptTime();
}

void UILevelMainView::UILevelMain::OnClickBonusButton() {
    if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UIBonusWord>()->SetOpenTypeForBiReport("click");
    ResetPromptTime();
}

// With no session the normal-level sources are used. The top coin button and the bottom ad button
// differ only in the source names they report.
void UILevelMainView::UILevelMain::OnClickGetCoinButton() {
    auto* level = LevelManager::Instance();
    if (level && IsDaily(*level)) ShowAdCoinWindow("daily_coins_top", "daily_coins_get", "daily_coins_top");
    else ShowAdCoinWindow("classic_coins_top", "classic_coins_get", "classic_coins_top");
    ResetPromptTime();
}

void UILevelMainView::UILevelMain::OnClickAdCoinButton() {
    auto* level = LevelManager::Instance();
    if (level && IsDaily(*level)) ShowAdCoinWindow("daily_coins_bottom", "daily_video", "daily_coins_bottom");
    else ShowAdCoinWindow("classic_coins_bottom", "classic_video", "classic_coins_bottom");
    ResetPromptTime();
}

// Opens nothing unless the level's coin display exists, because the window is handed that display.
// The first and third strings are set together; the middle one goes in separately.
void UILevelMainView::UILevelMain::ShowAdCoinWindow(const std::string& source, const std::string& pvSource, const std::string& coinSource) {
    auto* coin = UICoinComponent::GetCoinDisplay("CoinDisplayInLevel");
    auto* ui = UI::UIManager::Instance();
    if (!coin || !ui) return;
    auto window = ui->OpenWindow<UIAdCoin>();
    window->SetFromSource(source, coinSource);
    window->SetFromPvSource(pvSource);
    window->SetUICoinComponent(coin);
}

void UILevelMainView::UILevelMain::OnClickBackButton() {
    auto* level = LevelManager::Instance();
    auto* ui = UI::UIManager::Instance();
    if (!level || !ui) return;
    // The next screen is opened before this one goes, and the choice is made while the session can
    // still tell its mode.
    if (IsDaily(*level)) ui->OpenWindow<UIDaily>();
    else ui->OpenWindow<UIHome>();
    // Must come before the exit, while the prompter is still reachable.
    if (auto* prompter = Prompter()) prompter->ResetFaileAndTime();
    // Closes this window and ends the session: nothing may touch either after.
    if (auto* nav = Wired<ILevelNavigator>::Get()) {
        nav->ExitLevel();
    } else {
        level->ExitLevel();
    }
}

void UILevelMainView::UILevelMain::UpdateBounds() {
    auto* view = View();
    if (!view) return;
    for (auto* rect : view->ComboNeis) {
        if (rect) rect->UpdateRectBounds();
    }
}

float UILevelMainView::UILevelMain::GetUIOpenAnimationDuration() const { return View() ? View()->GetUIOpenAnimationDuration() : 0.0f; }

void UILevelMainView::UILevelMain::OnViewBound() { SubscribeDataEvents(); }

// Reports the page view by mode, counting a missing session as a normal level, and refreshes the
// rect cache that UpdateBounds uses.
void UILevelMainView::UILevelMain::OnVisible() {
    auto* level = LevelManager::Instance();
    if (level && IsDaily(*level)) BiReport::Instance().ReportDailyGamingPv();
    else BiReport::Instance().ReportClassicGamingPv();
    if (View()) View()->GetRectAutoSizeCom();
}

// The flag makes repeated calls harmless, so a callback is not added twice. The callbacks capture
// this window, and UnsubscribeDataEvents must run before it dies.
void UILevelMainView::UILevelMain::SubscribeDataEvents() {
    if (_dataSubscribed) return;
    _dataSubscribed = true;
    auto& data = DataCenter::Instance();
    _coinHandle = data.OnCoinChangeEvent.Add([this](int, int) { RefreshCoin(); });
    _bonusScoreHandle = data.OnBonusScoreChangeEvent.Add([this](int, int) { RefreshBonusWordState(); });
}

void UILevelMainView::UILevelMain::UnsubscribeDataEvents() {
    if (!_dataSubscribed) return;
    _dataSubscribed = false;
    auto& data = DataCenter::Instance();
    data.OnCoinChangeEvent.Remove(_coinHandle);
    data.OnBonusScoreChangeEvent.Remove(_bonusScoreHandle);
}

// The prompter lays the level's words out before the next drawing, with
// what is already found or hinted.
void UILevelMainView::UILevelMain::RefreshPrompter(LevelManager& level) {
    auto* prompter = Prompter();
    if (!prompter) return;
    prompter->SetWordMap(*level.GetWordMap(), level.GetTravelKeyWords());
    if (auto found = level.GetFoundPromptWords()) prompter->SetFoundPromptWords(*found);
    auto [hintWords, hintColors] = level.GetHintPromptWords();
    if (hintWords && hintColors) prompter->SetHintPromptWords(*hintWords, *hintColors);
}

// Switches the whole screen: the buttons through the mask and the swipe search on the board.
// EnableUIInput alone leaves the board's search as it is.
void UILevelMainView::UILevelMain::EnableInput(bool on) {
    _inputEnabled = on;
    EnableUIInput(on);
    if (auto* board = Board()) board->EnableSearch(on);
}

void UILevelMainView::UILevelMain::EnableUIInput(bool enabled) {
    if (enabled == _uiInputEnabled) return;
    _uiInputEnabled = enabled;
    // The mask works in reverse: it catches pointer events while input is off and lets them
    // through while it is on.
    if (View() && View()->PointerEventMask) View()->PointerEventMask->SetRaycastTarget(!enabled);
}

// Without a board the lists come back empty and the width is the default.
void UILevelMainView::UILevelMain::GetLineRendererInfos(std::vector<engine::Vector3>& positions, std::vector<engine::Color>& colors,
                                                        float& width) const {
    auto* board = Board();
    if (!board) {
        positions.clear();
        colors.clear();
        width = LineWidth;
        return;
    }
    board->GetLineRendererInfos(positions, colors, width);
    // The view needs no check here because a board can only be found through one. The width
    // follows the container's horizontal scale: a width of 10 at scale 0.8 becomes 8.
    if (auto* container = View()->WordBoardContainer) width *= container->LocalScale().x;
}

// Called on each level refresh, and does nothing while the session is unchanged. For a new session
// it first lets go of the old one, so an event is not handled twice.
void UILevelMainView::UILevelMain::SubscribeLevelEvents() {
    auto* level = LevelManager::Instance();
    if (level == _subscribed) return;
    UnsubscribeLevelEvents();
    if (!level) return;
    _subscribed = level;
    // Each answer reaches the board before the hand-over returns.
    _answerHandle = level->SearchAnswerWordSucceedEvent.Add(
        [this](const WordLine& searchLine, const std::string& searchWord, const WordLine& answerLine, const std::string& answerWord,
               bool isHinted) { OnFindAnswerWord(searchLine, searchWord, answerLine, answerWord, isHinted); });
    _bonusHandle = level->SearchBonusWordSucceedEvent.Add(
        [this](const WordLine& searchLine, const std::string& searchWord) { OnFindBonusWord(searchLine, searchWord); });
    _failHandle = level->SearchWordFailEvent.Add([this](const WordLine& searchLine, const std::string& searchWord, bool isBonusWord,
                                                        bool isRepeat) { OnSearchWordFail(searchLine, searchWord, isBonusWord, isRepeat); });
    _startHandle = level->LevelStartEvent.Add([this](LevelMode mode, int id) { OnLevelStartEvent(mode, id); });
}

void UILevelMainView::UILevelMain::UnsubscribeLevelEvents() {
    // The session may be gone (or replaced) by now; only a live one is touched.
    if (_subscribed && _subscribed == LevelManager::Instance()) {
        _subscribed->SearchAnswerWordSucceedEvent.Remove(_answerHandle);
        _subscribed->SearchBonusWordSucceedEvent.Remove(_bonusHandle);
        _subscribed->SearchWordFailEvent.Remove(_failHandle);
        _subscribed->LevelStartEvent.Remove(_startHandle);
    }
    // Forgetting the session and its handles makes a second call do nothing and lets the next
    // refresh subscribe again.
    _subscribed = nullptr;
    _answerHandle = _bonusHandle = _failHandle = _startHandle = 0;
}

// Drops the level and data callbacks here, so a closed window no longer reacts even if the object
// is kept.
void UILevelMainView::UILevelMain::OnClose() {
    if (auto* board = Board()) board->DeInitialize();
    if (auto* prompter = Prompter()) prompter->DeInitialize();
    GuideMgr::Instance().TryCloseGuideUI();
    UnsubscribeLevelEvents();
    UnsubscribeDataEvents();
}

engine::Camera* UILevelMainView::UILevelMain::UICamera() const {
    auto* manager = UI::UIManager::Instance();
    return manager ? manager->UICamera() : nullptr;
}

// The runtime data is checked as well as the session, so asking before a level is loaded gives
// white.
engine::Color UILevelMainView::UILevelMain::GetHighlightColor() {
    auto* level = LevelManager::Instance();
    if (!level || !level->RuntimeData()) return engine::Color::White();
    const auto c = level->GetHighlightColor();
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

// Hands the finished swipe to the level, whose events come back through the handlers set in
// SubscribeLevelEvents. With no session the result is None.
SwipeResult UILevelMainView::UILevelMain::FinishSearchWord(WordLine& searchLine, const std::string& searchWord) {
    auto* level = LevelManager::Instance();
    return level ? level->OnSearchWordFinishEvent(searchLine, searchWord).result : SwipeResult::None;
}

// Turns the buttons off for the length of a swipe. Every start must be followed by
// FinishDrawSearchLine or CancelDrawSearchLine, or the mask keeps blocking them.
void UILevelMainView::UILevelMain::BeginDrawSearchLine() {
    if (auto* level = LevelManager::Instance()) level->BeginSearchLine();
    EnableUIInput(false);
}

void UILevelMainView::UILevelMain::FinishDrawSearchLine() { EnableUIInput(true); }

void UILevelMainView::UILevelMain::CancelDrawSearchLine() { EnableUIInput(true); }

// The count starts at 1, so the first letter plays the first sound. Longer selections stay on the
// last one: with 8 sounds, counts 8 and 12 both give index 7. A count below 1 also gives the
// first, and the table must not be empty.
void UILevelMainView::UILevelMain::SelectChar(int count) {
    const auto& sounds = GameConfig::SoundNameWhenSelectChar;
    const int last = static_cast<int>(sounds.size()) - 1;
    const int i = count < 1 ? 0 : std::min(count - 1, last);
    AudioManager::Instance().PlaySound(std::string(sounds[static_cast<std::size_t>(i)]));
    VibrationManager::Instance().Vibrate(VibrationManager::HapticMode::Medium);
}

void UILevelMainView::UILevelMain::PlayTravelKeyPreGuideAnimation() {
    if (auto* prompter = Prompter()) prompter->PlayTravelKeyGuideAniBefore();
}

void UILevelMainView::UILevelMain::PlayTravelKeyGuideAnimation() {
    if (auto* prompter = Prompter()) prompter->PlayTravelKeyGuideAnimation();
}

engine::RectTransform* UILevelMainView::UILevelMain::CoinTransform() const { return View() ? View()->CoinImageTrans : nullptr; }

engine::RectTransform* UILevelMainView::UILevelMain::TravelKeyTransform() const { return View() ? View()->TravelKeyRt : nullptr; }

// An empty result means there is no session or the level has no font settings of its own.
std::optional<GameFramework::Config::PromptAreaSetRow> UILevelMainView::UILevelMain::GetCustomFontConfig() const {
    auto* level = LevelManager::Instance();
    return level ? level->GetRealCustomFontConfig() : std::nullopt;
}

// The place's skin colour; before a place is chosen (the background view
// picks it) the first skin's, so a level never stops on a missing row.
engine::Color UILevelMainView::UILevelMain::GetFoundEffectColor() const {
    // The missing row is reported by an out_of_range exception, and other exceptions still pass
    // through. If the profile lists no colours either, magenta is returned.
    try {
        return SkinnedMgr::GetPromptFoundEffectColor();
    } catch (const std::out_of_range&) {
        const auto& colors = EffectManager::Instance().Profile().Prompter_FoundAnswerWordEffectColor;
        return colors.empty() ? engine::Color::Magenta() : colors.front();
    }
}
