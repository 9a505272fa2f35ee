/*
 * Fills the jar window from the stored score and the words found in the current level, and pays
 * out coins when a full jar is claimed. Button presses reach the view by name and are forwarded to
 * the window object, which holds the state flags. A claim runs from the click through GetAward,
 * which books score and coins first, to PlayCoinAnimation, which merely shows the change. The
 * level's coin counter is borrowed: it sits under this view while the jar is open, and
 * RestoreCoinDisplay hands it back on closing.
 */
#include "game/features/UIBonusWordView.h"

#include <memory>

#include "engine/core/Format.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/DataCenter.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/config/EffectManager.h"
#include "game/data/records/UserData.h"
#include "game/puzzle/session/LevelManager.h"
#include "game/services/AdManager.h"
#include "game/services/BiReport.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/effects/UICoinComponent.h"
#include "game/ui/effects/UICoinEffectView.h"
#include "game/ui/window/UIManager.h"

namespace {

constexpr const char* kLevelCoinDisplay = "CoinDisplayInLevel";

// An id missing from the table gives an empty string, so the label is blanked instead of keeping
// its template text.
std::string StringOf(int id) {
    const auto& strings = GameFramework::Config::ConfigTables::Instance().StringTableDict();
    auto it = strings.find(id);
    return it != strings.end() ? it->second.description : std::string();
}

// Holds the window weakly across the wait, so one destroyed meanwhile is left alone. `animated`
// picks the route: true enters CloseWindow, which plays the closing state and starts a second wait
// with false; false has the UI manager close the window for good.
engine::Task<> CloseAfter(std::weak_ptr<UI::UIWindow> window, int ms, bool animated) {
    co_await engine::Delay(ms);
    auto self = window.lock();
    if (!self) co_return;
    if (animated) {
        std::static_pointer_cast<UIBonusWord>(self)->CloseWindow();
    } else if (auto* ui = UI::UIManager::Instance()) {
        ui->CloseWindow(self.get());
    }
}

int Count() { return DataCenter::Instance().UserData().BonusScore; }

}  // namespace

void UIBonusWordView::OnBind() {
    if (BonusCoinText) BonusCoinText->SetText(std::to_string(ClaimCoins));
    if (AdDoubleBonusCoinText) AdDoubleBonusCoinText->SetText(engine::Format("x{0}", DoubleCoins));
    if (NoBonusWordText) {
        if (auto* text = NoBonusWordText->GetComponentInChildren<engine::Text>(true)) text->SetText(StringOf(239));
    }
    if (BonusWordTitleText) BonusWordTitleText->SetText(StringOf(85));
    // String 86 serves as a format pattern here, with the jar size as its argument.
    if (BonusWordRewardTipsText) BonusWordRewardTipsText->SetText(engine::Format(StringOf(86), JarSize));
}

void UIBonusWordView::RegisterMethods() {
    RegisterMethod("OnClickCloseButton", [this](const std::string& value) { OnClickCloseButton(value); });
    RegisterMethod("OnClickGetRewardButton", [this](const std::string&) { OnClickGetRewardButton(); });
    RegisterMethod("OnClickAdGetRewardButton", [this](const std::string&) { OnClickAdGetRewardButton(); });
}

void UIBonusWordView::OnClickCloseButton(const std::string& value) {
    // The cast gives null when there is no window or one of another type, and the click is then
    // dropped. The two methods below do the same.
    if (auto* window = dynamic_cast<UIBonusWord*>(Window())) window->OnClickCloseButton(value);
}

void UIBonusWordView::OnClickGetRewardButton() {
    if (auto* window = dynamic_cast<UIBonusWord*>(Window())) window->OnClickGetRewardButton();
}

void UIBonusWordView::OnClickAdGetRewardButton() {
    if (auto* window = dynamic_cast<UIBonusWord*>(Window())) window->OnClickAdGetRewardButton();
}

void UIBonusWordView::UIBonusWord::OnVisible() {
    AudioManager::Instance().PlaySound("se_dialog_show", false);
    auto* level = LevelManager::Instance();
    const bool daily = level && level->LevelMode() == LevelMode::DailyChallenge;
    BiReport::Instance().ReportBonusWordsPv(daily ? "daily_gaming" : "classic_gaming", _openTypeForBi, Count());
}

void UIBonusWordView::UIBonusWord::OnViewBound() {
    // Moves the level's coin counter under this view's root for as long as the jar is open;
    // RestoreCoinDisplay undoes it.
    if (auto* coin = UICoinComponent::GetCoinDisplay(kLevelCoinDisplay); coin && View()) coin->ChangeParent(View()->ViewRoot());
    RefreshUI();
}

void UIBonusWordView::UIBonusWord::RefreshUI() {
    RefreshWords();
    RefreshFill(Count(), true);
}

void UIBonusWordView::UIBonusWord::RefreshWords() {
    auto* view = View();
    if (!view) return;
    auto* level = LevelManager::Instance();
    const auto words = level ? level->GetFoundBonusWord() : std::vector<std::string>{};
    if (view->NoBonusWordText) view->NoBonusWordText->SetActive(words.empty());
    if (view->ScrollArea) view->ScrollArea->SetActive(!words.empty());
    // With no words the text keeps its old content, which does not show because its area has just
    // been hidden.
    if (words.empty() || !view->BonusWordText) return;
    const std::string& space = EffectManager::Instance().Profile().BonusWord_WordSpace;
    std::string text;
    // Walks the list backwards, so its last word comes first: A, B, C is shown as C, B, A. The
    // separator goes in front of each word but the first.
    for (auto it = words.rbegin(); it != words.rend(); ++it) {
        if (!text.empty()) text += space;
        text += *it;
    }
    // Must come before the height check below, which measures this text.
    view->BonusWordText->SetText(text);
    // A short list stays put; only one taller than the area scrolls.
    if (auto* scroll = view->ScrollArea ? view->ScrollArea->GetComponent<engine::ScrollRect>() : nullptr) {
        const float height = scroll->GetRectTransform()->GetRect().height;
        scroll->SetVertical(view->BonusWordText->PreferredHeight() > height);
    }
}

// With `panel` false just the bar and the number are redrawn. GetAward uses that, so the claim
// buttons and the panel height stay as they are while the coins fly.
void UIBonusWordView::UIBonusWord::RefreshFill(int count, bool panel) {
    auto* view = View();
    if (!view) return;
    if (auto* bar = view->ProgressImageTrans) {
        // The width is held between 0 and the maximum: 5 of 20 gives 0.25 * 708 = 177, and 23
        // gives 708 although the text then reads 23/20. The cast comes before the division, since
        // an integer division would give 0 for a part-filled jar.
        const float width = count <= 0 ? 0.0f : count >= JarSize ? view->MaxProgressImageWidth
                                                                 : static_cast<float>(count) / JarSize * view->MaxProgressImageWidth;
        bar->SetSizeDelta({width, bar->SizeDelta().y});
    }
    if (view->ProgressText) view->ProgressText->SetText(engine::Format("{0}/{1}", count, JarSize));
    if (!panel) return;
    const bool full = count >= JarSize;
    if (view->ButtonPanelObj) view->ButtonPanelObj->SetActive(full);
    if (auto* content = view->ContentPanelTrans) {
        content->SetSizeDelta({content->SizeDelta().x, full ? PanelHeightWithButtons : PanelHeight});
    }
}

void UIBonusWordView::UIBonusWord::OnClickCloseButton(const std::string& value) {
    // Ignored while coins fly or the window is closing. CloseWindow itself tests just `_closing`,
    // so the delayed close started by GetAward goes through even if the coins are still in the
    // air.
    if (_animationPlaying || _closing) return;
    BiReport::Instance().ReportDlgClose(value == "Mask" ? "blank_click" : "dlg_click");
    CloseWindow();
}

void UIBonusWordView::UIBonusWord::OnClickGetRewardButton() {
    // The flag drops in GetAward once a claim leaves less than a full jar, which blocks further
    // clicks until the window closes.
    if (!_buttonsActive) return;
    BiReport::Instance().ReportRewardClaimClick("bonus_words");
    GetAward(JarSize, 1);
}

void UIBonusWordView::UIBonusWord::OnClickAdGetRewardButton() {
    if (!_buttonsActive) return;
    BiReport::Instance().ReportDoubleClaimClick("bonus_words");
    // The ad's callback may come after this window is gone, so it gets a weak pointer and not
    // `this`.
    std::weak_ptr<UI::UIWindow> weak = weak_from_this();
    AdManager::Instance().ShowRewardAd(
        "bonus_words_double",
        [weak](AdManager::RewardResult) {
            auto self = std::static_pointer_cast<UIBonusWord>(weak.lock());
            if (!self) return;
            if (self->View() && self->View()->BonusCoinText) self->View()->BonusCoinText->SetText(std::to_string(DoubleCoins));
            self->GetAward(JarSize, 2);
        },
        5.0f);
}

// Takes `score` points from the jar and pays `score` * `rate` coins: (20, 1) pays 20 and (20, 2)
// pays 40. The fill is tested here again because the ad's callback arrives some time after the
// button's own check.
void UIBonusWordView::UIBonusWord::GetAward(int score, int rate) {
    if (Count() < JarSize) return;
    auto& data = DataCenter::Instance();
    // Score and coins are booked before any animation starts, so closing the window during the
    // flight does not change what the player gets.
    data.AddBonusScore(-score, -1, true);
    const int coins = score * rate;
    data.AddCoin(coins, rate > 1 ? "bonus_words_double" : "bonus_words_claim", true);
    RefreshFill(Count(), false);
    std::weak_ptr<UI::UIWindow> weak = weak_from_this();
    // The jar can hold more than one claim: 45 points leave 25, which is still full. The window
    // then stays open with its buttons active, and the callback puts the plain amount back on the
    // label, which a doubled claim had changed to 40.
    if (Count() >= JarSize) {
        PlayCoinAnimation(coins, [weak] {
            auto self = std::static_pointer_cast<UIBonusWord>(weak.lock());
            if (self && self->View() && self->View()->BonusCoinText) self->View()->BonusCoinText->SetText(std::to_string(ClaimCoins));
        });
        return;
    }
    // Cleared before the animation and the delay, so no second claim can start while the window
    // waits to close.
    _buttonsActive = false;
    PlayCoinAnimation(coins, {});
    // The profile holds the delay in seconds and the wait takes milliseconds: 1.5 becomes 1500.
    const int ms = static_cast<int>(EffectManager::Instance().Profile().BonusWord_CloseWindowDelay * 1000.0f);
    CloseAfter(weak, ms, true).Forget();
}

// Flies the coins from the jar's coin image to the level's counter; the balance must already
// include them. If the counter, the view or the UI manager is missing, the callback runs at once
// and the playing flag stays off, so the close button is not blocked.
void UIBonusWordView::UIBonusWord::PlayCoinAnimation(int coinCount, std::function<void()> callback) {
    auto* coin = UICoinComponent::GetCoinDisplay(kLevelCoinDisplay);
    auto* view = View();
    auto* ui = UI::UIManager::Instance();
    if (!coin || !view || !ui) {
        if (callback) callback();
        return;
    }
    _animationPlaying = true;
    const engine::Vector2 endPosition = coin->GetCoinScreenPosition();
    const engine::Vector2 endSize = coin->GetCoinSize();
    coin->ChangeParent(view->ViewRoot());
    // The balance already holds the claim, so the counter starts lower: with 140 coins after a
    // claim of 40 it shows 100, and the landing coins count it up again.
    coin->SetCoinNumber(DataCenter::Instance().Coin() - coinCount);
    engine::Vector2 startPosition;
    engine::Vector2 startSize;
    if (view->CoinImageTrans) {
        // The flight's start is given in screen points, hence the conversion through the UI
        // camera. Without a coin image, start position and size keep their default values.
        startPosition = engine::RectTransformUtility::WorldToScreenPoint(ui->UICamera(), view->CoinImageTrans->Position());
        auto r = view->CoinImageTrans->GetRect();
        startSize = {r.width, r.height};
    }
    std::weak_ptr<UI::UIWindow> weak = weak_from_this();
    auto effect = ui->OpenWindow<UICoinEffect>();
    effect->PlayCoinFlyAnimation(
        startPosition, startSize, endPosition, endSize, coinCount,
        [weak, callback] {
            // The callback, the counter and the flag are handled apart from each other, so the
            // counter still gets the exact balance when the window has gone. The counter is looked
            // up again because the pointer from the start of the flight may no longer hold.
            if (callback) callback();
            if (auto* c = UICoinComponent::GetCoinDisplay(kLevelCoinDisplay)) c->SetCoinNumber(DataCenter::Instance().Coin());
            if (auto self = std::static_pointer_cast<UIBonusWord>(weak.lock())) self->_animationPlaying = false;
        },
        [](int landed) {
            if (auto* c = UICoinComponent::GetCoinDisplay(kLevelCoinDisplay)) c->AddCoin(landed);
        });
}

void UIBonusWordView::UIBonusWord::CloseWindow() {
    // The close button, Close() and the delayed close can all arrive here. The first one wins and
    // the rest return, as nothing in this class resets the flag.
    if (_closing) return;
    _closing = true;
    RestoreCoinDisplay();
    auto* view = View();
    // The mask stops taking taps while the closing state plays.
    if (view && view->CloseEventMask) view->CloseEventMask->SetRaycastTarget(false);
    AudioManager::Instance().PlaySound("se_dialog_close", false);
    if (view && view->Ani) view->Ani->Play("UISetting_close");
    // Leaves 200 ms for the closing state. It takes the route through the UI manager, as a second
    // CloseWindow would stop at `_closing`.
    CloseAfter(weak_from_this(), 200, false).Forget();
}

void UIBonusWordView::UIBonusWord::OnClose() {
    // The level flow closes the jar through the UI manager at the pass and
    // at exit: the level's counter must not go down with this view.
    RestoreCoinDisplay();
}

// Called by both CloseWindow and OnClose. It writes the full balance, replacing the reduced figure
// that PlayCoinAnimation may have put on the counter.
void UIBonusWordView::UIBonusWord::RestoreCoinDisplay() {
    auto* coin = UICoinComponent::GetCoinDisplay(kLevelCoinDisplay);
    if (!coin) return;
    coin->ResetParent();
    coin->SetCoinNumber(DataCenter::Instance().Coin());
}
