/*
 * Runs the collection board: it rebuilds item levels from the number of opened boxes, creates the
 * cells, and lets the player spend keys on the next box. Opening a box changes the saved data
 * first and then plays the key flight and the reward panel. Collecting from the panel flies the
 * item to its cell and redraws the board. The window owns the item data, the timer and the
 * cancellation source; the view owns the widgets and their tweens. Waits use the window's token,
 * so closing the window ends them.
 */
#include "game/features/mega/UIMegaView.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <stdexcept>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/common/Wired.h"
#include "game/data/DataCenter.h"
#include "game/data/GlobalTimer.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/config/GameConfig.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/records/GuideSaveData.h"
#include "game/data/records/UserData.h"
#include "game/features/ISettleHost.h"
#include "game/features/mega/MegaItem.h"
#include "game/features/mega/MegaTexts.h"
#include "game/features/mega/UIMegaHelpView.h"
#include "game/features/mega/UIMegaItemCheckView.h"
#include "game/features/mega/UIMegaNewCheck.h"
#include "game/puzzle/session/ILevelNavigator.h"
#include "game/services/AdManager.h"
#include "game/services/BiReport.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/window/UIManager.h"

namespace {

using GameFramework::Config::ConfigTables;
using GameFramework::Config::ItemUnlockSequenceRow;
using GameFramework::Config::TravelItemsRow;

void Sound(const std::string& name) { AudioManager::Instance().PlaySound(name, true); }

UserData& User() { return DataCenter::Instance().UserData(); }
int Won() { return User().TotalTravelKeys; }
int Spent() { return User().TotalTravelKeysExpend; }
int Available() { return Won() - Spent(); }
// The price of the next box is looked up by the keys spent so far, so it can change after each
// box.
int Cost() { return GameConfig::GetTargetNeedKeyCount(Spent()); }

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
// Accepts a component and switches its whole game object, not just the component; null is ignored,
// as above.
template <class C>
void SetActive(C* component, bool active) {
    if (component) component->GetGameObject()->SetActive(active);
}

float Ratio(int a, int b) { return b > 0 ? static_cast<float>(a) / static_cast<float>(b) : 0.0f; }

// Waits for a tween's end. A plain function: the tween handle stays out of
// any coroutine frame.
engine::Task<> AwaitTween(const engine::Tween& tween, engine::CancellationToken token) {
    // An empty tween counts as finished, so a flight that was not created does not block its
    // caller.
    return engine::WaitUntil([tween] { return !tween || !tween.IsActive() || tween.IsComplete(); }, token);
}

}  // namespace

using GameFramework::Config::ItemUnlockSequenceRow;
using GameFramework::Config::TravelItemsRow;

// Boxes are looked up by number, the first being 1. A missing row throws, and the callers in the
// window's click and animation paths log it.
const ItemUnlockSequenceRow& UIMegaView::SequenceRow(int box) {
    const auto& dict = ConfigTables::Instance().ItemUnlockSequenceTableDict();
    auto it = dict.find(box);
    if (it == dict.end()) throw std::runtime_error(engine::Format("ItemUnlockSequence has no row for box {0}", box));
    return it->second;
}

const TravelItemsRow& UIMegaView::ItemRow(int itemID) {
    const auto& dict = ConfigTables::Instance().TravelItemsTableDict();
    auto it = dict.find(itemID);
    if (it == dict.end()) throw std::runtime_error(engine::Format("TravelItems has no row for item {0}", itemID));
    return it->second;
}

// Level 0, an item not yet owned, uses the level 1 picture.
const std::string& UIMegaView::PictureOf(const TravelItemsRow& row, int level) {
    if (level == 3) return row.ItemLevel3;
    if (level == 2) return row.ItemLevel2;
    return row.ItemLevel1;
}

void UIMegaView::OnButtonClick(const std::string& buttonName) {
    // Clicks inside the guard time are dropped. An accepted click restarts the guard even if its
    // name matches no button below.
    if (_clickDelay < ButtonClickDelay) return;
    StartClickGuard();
    auto* window = dynamic_cast<UIMega*>(Window());
    if (!window) return;
    if (buttonName == "btn_Return") window->CloseClick();
    else if (buttonName == "btn_Help") window->HelpClick();
    else if (buttonName == "btn_Play") window->PlayClick();
    else if (buttonName == "btn_Box") window->BoxClick();
}

// Zeroes the delay and sets it to 1 when the time is up. This reopens the buttons only while
// ButtonClickDelay is not greater than 1.
void UIMegaView::StartClickGuard() {
    // An older call still pending would otherwise end the new guard too early.
    if (_updateBtnClickCoroutine) _updateBtnClickCoroutine.Kill(false);
    _clickDelay = 0.0f;
    engine::Ref<UIMegaView> self(this);
    _updateBtnClickCoroutine = engine::Tweens::DelayedCall(
        ButtonClickDelay, [self] {
            if (auto* view = self.Get()) view->_clickDelay = 1.0f;
        },
        false);
}

void UIMegaView::RegisterMethods() {
    RegisterMethod("CloseOrCollect", [this](const std::string&) {
        if (UINew) UINew->CloseOrCollect();
    });
}

void UIMegaView::OnUnbind() {
    // A coroutine waiting on one of these goes on afterwards, since AwaitTween accepts a tween
    // that is no longer active.
    for (auto* tween : {&_keyFlyTween, &_itemFlyTween, &_itemScaleTween, &_updateBtnClickCoroutine}) {
        if (*tween) tween->Kill(false);
    }
}

void UIMegaView::PlaySound(float delay, const std::string& sound) {
    engine::Ref<UIMegaView> self(this);
    engine::Tweens::DelayedCall(delay, [self, sound] {
        // The sound is skipped if the view was destroyed during the delay.
        if (self) Sound(sound);
    }, false);
}

void UIMegaView::ShowItem(MegaItem* item) {
    auto* window = dynamic_cast<UIMega*>(Window());
    if (!window || !item) return;
    // Holds only items that some box has raised, with the sequence id of the latest such box; that
    // id is what gets reported.
    auto it = window->BoxItemSequenceIDDic.find(item->ItemID());
    if (it == window->BoxItemSequenceIDDic.end()) {
        engine::Debug::LogError(engine::Format("UIMega: item {0} was raised by no box", item->ItemID()));
        return;
    }
    BiReport::Instance().ReportTravelItemCheck(it->second);
    auto* ui = UI::UIManager::Instance();
    if (!ui) return;
    if (auto check = ui->OpenWindow<UIMegaItemCheck>()) check->SetData(item->ItemID(), item->Level());
}

engine::Task<> UIMegaView::KeyFly(engine::CancellationToken token) {
    if (!Key) co_return;
    _keyFlyTween = engine::UITweens::LocalMove(Key, {-8.4f, -45.5f, 0.0f}, _keyFlyTime).SetEase(engine::Ease::Linear);
    co_await AwaitTween(_keyFlyTween, token);
    // The key stays hidden until SetData shows it again; PlayOpenAnimation moves it back to its
    // start in the meantime.
    if (Key) Key->GetGameObject()->SetActive(false);
}

// Plays the panel's closing clip, flies the new item onto its cell and swaps the cell's picture on
// landing. A null item still plays the clip, then ends before the flight.
engine::Task<> UIMegaView::ItemFly(MegaItem* item, engine::CancellationToken token) {
    engine::Ref<MegaItem> cell(item);
    if (Ani) {
        Ani->Rewind(_closeRewardAniClip);
        Ani->Stop();
        Ani->Play(_closeRewardAniClip);
    }
    // The field is in seconds and the wait in milliseconds: 0.25 becomes 250.
    co_await engine::Delay(static_cast<int>(_itemFlyDelay * 1000.0f), engine::DelayType::DeltaTime, token);
    if (!cell || !cell->ItemImg || !NewItemRct) co_return;
    // The cell's picture in the panel's space: where the new item lands.
    auto* space = NewItemRct->Parent() ? NewItemRct->Parent() : NewItemRct;
    engine::Vector3 target = space->InverseTransformPoint(cell->ItemImg->GetTransform()->Position());
    // Drops the depth difference, so the item moves within the panel's plane.
    target.z = 0.0f;
    _itemFlyTween = engine::UITweens::LocalMove(NewItemRct, target, _itemFlyTime).SetEase(engine::Ease::Linear);
    _itemScaleTween = engine::UITweens::Scale(NewItemRct, {_itemScaleValue, _itemScaleValue, _itemScaleValue}, _itemScaleTime)
                          .SetEase(engine::Ease::Linear);
    // Counted from the start of the flight, so with a delay shorter than the flight the old
    // picture fades while the new one is on its way.
    co_await engine::Delay(static_cast<int>(_oldItemHideDelay * 1000.0f), engine::DelayType::DeltaTime, token);
    if (cell && cell->ItemImg) engine::UITweens::Fade(cell->ItemImg, 0.0f, 0.2f);
    co_await AwaitTween(_itemFlyTween, token);
    // Done after the move has ended, so the cell does not show its new level before the item
    // arrives. The scaling may still be running and is waited for last.
    if (auto* window = dynamic_cast<UIMega*>(Window())) window->RefreshItem();
    co_await AwaitTween(_itemScaleTween, token);
}

// An item that no box has raised has no entry and reads as level 0.
int UIMegaView::UIMega::ItemLevel(int itemID) const {
    auto it = _boxItemLevelDic.find(itemID);
    return it == _boxItemLevelDic.end() ? 0 : it->second;
}

MegaItem* UIMegaView::UIMega::Cell(int itemID) const {
    auto* view = View();
    if (!view || !view->ItemParent) return nullptr;
    auto* parent = view->ItemParent->GetGameObject();
    // The id is used as the child index without an offset, while CreateItems numbers items from 1.
    // Item 3 is therefore child 3, the fourth one, which holds as long as one other child stands
    // ahead of the copies.
    if (itemID < 0 || itemID >= parent->ChildCount()) return nullptr;
    return parent->GetChild(itemID)->GetComponent<MegaItem>();
}

void UIMegaView::UIMega::OnVisible() {
    auto* view = View();
    if (!view) return;
    AdManager::Instance().ShowBannerAd();
    SetActive(view->UINew, false);
    try {
        // Shown again after a hide, the board is already there.
        if (!_created) {
            // Set before the work because CalculateData adds to the levels: a second run, even
            // after an exception, would count boxes twice.
            _created = true;
            CalculateData();
            CreateItems();
        }
        SetData();
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

// Replays the opened boxes in table order. If the first three rows give items 4, 7 and 4, item 4
// ends at level 2 with the third row's sequence id, and item 7 at level 1.
void UIMegaView::UIMega::CalculateData() {
    const auto& rows = ConfigTables::Instance().ItemUnlockSequenceTable();
    const int boxes = User().TotalTravelBoxExpend;
    for (int i = 0; i < boxes; ++i) {
        // More opened boxes than rows means the levels cannot be rebuilt, so this throws and
        // OnVisible logs it.
        if (i >= static_cast<int>(rows.size())) {
            throw std::runtime_error(engine::Format("ItemUnlockSequence has no row for box {0}", i + 1));
        }
        const auto& row = rows[static_cast<std::size_t>(i)];
        _boxItemLevelDic[row.ItemID] += 1;
        BoxItemSequenceIDDic[row.ItemID] = row.SequenceID;
    }
}

void UIMegaView::UIMega::CreateItems() {
    auto* view = View();
    if (!view || !view->Item || !view->ItemParent) return;
    const auto& rows = ConfigTables::Instance().TravelItemsTable();
    for (std::size_t p = 0; p < rows.size(); ++p) {
        auto* copy = engine::Scene::Instance().Instantiate(view->Item, view->ItemParent, false);
        auto* item = copy->GetComponent<MegaItem>();
        // Ids come from the row position, so the table's order has to match its item ids: row 0 is
        // item 1.
        const int id = static_cast<int>(p) + 1;
        const int level = ItemLevel(id);
        if (item) {
            item->SetId(id);
            // An item not owned skips this and keeps the look of the template, including its stars
            // and background.
            if (level > 0) item->SetLevel(level);
            item->LoadSprite(PictureOf(rows[p], level), level > 0);
        }
        // Activated last, when the id and level are already in place.
        copy->SetActive(true);
    }
}

void UIMegaView::UIMega::RemoveCountDown() {
    if (_secondHandle) GlobalTimer::Instance().SecondTimeAction.Remove(_secondHandle);
    _secondHandle = 0;
}

void UIMegaView::UIMega::UpdateDisplayMega() {
    auto* view = View();
    if (view && view->TimeTxt) view->TimeTxt->SetText(GlobalTimer::GetTimeStringUntilNextWeek());
}

// Redraws the board for one of three states: everything won and spent, everything won with keys
// left to spend, or still collecting. It can be called repeatedly, and the weekly countdown runs
// only in the last state.
void UIMegaView::UIMega::SetData() {
    auto* view = View();
    if (!view) return;
    if (DataCenter::Instance().GetNewestClassicLevelID() > LevelDataManager::GetMaxClassicLevelID()) SetActive(view->PlayObj, false);
    if (view->TimeTxt) view->TimeTxt->SetText(MegaText(430));
    // Off by default; it is switched on further down only when the keys cover the price.
    if (view->BoxBtn) view->BoxBtn->SetInteractable(false);
    RemoveCountDown();
    if (Won() >= GameConfig::MegaTravelKeyCount) {
        // The last box has used up the last key, so the box, bar and timer give way to the ended
        // display, and nothing below applies.
        if (Spent() == Won()) {
            SetActive(view->BgParentObj, false);
            SetActive(view->BoxObj, false);
            SetActive(view->TimeObj, false);
            SetActive(view->Slider, false);
            SetActive(view->BgObj, false);
            SetActive(view->EndedObj, true);
            if (view->SvBgAni) view->SvBgAni->SetEnabled(true);
            if (auto* bg = view->ScrollBgRct) {
                if (auto* image = bg->GetGameObject()->GetComponent<engine::Image>()) image->SetEnabled(true);
                const float distance = view->TopRct && view->BtmRct
                                           ? view->TopRct->LocalPosition().y - view->BtmRct->LocalPosition().y
                                           : 0.0f;
                // With the top at 700 and the bottom at -600 the distance is 1300, so the
                // background gets a fixed size around the centre. At 1234 or less, or with either
                // marker absent, only its upper edge is moved.
                if (distance > 1234.0f) {
                    bg->SetAnchorMin({0.5f, 0.5f});
                    bg->SetAnchorMax({0.5f, 0.5f});
                    bg->SetSizeDelta({1008.0f, 1231.0f});
                    bg->SetLocalPosition({0.0f, 71.0f, 0.0f});
                } else {
                    bg->SetOffsetMax({bg->OffsetMax().x, -179.0f});
                }
            }
            return;
        }
        SetActive(view->TimeTextObj, false);
        SetActive(view->TimeEndedObj, true);
    } else {
        SetActive(view->TimeTextObj, true);
        SetActive(view->TimeEndedObj, false);
        UpdateDisplayMega();
        // The timer outlives this window, so the callback holds it weakly and does nothing once it
        // is gone.
        std::weak_ptr<UI::UIWindow> weak = weak_from_this();
        _secondHandle = GlobalTimer::Instance().SecondTimeAction.Add([weak] {
            if (auto self = std::static_pointer_cast<UIMega>(weak.lock())) self->UpdateDisplayMega();
        });
    }
    SetActive(view->BoxBtn, true);
    SetActive(view->Key, true);
    // With 30 won, 20 spent and a price of 15, the text reads "10/15", the bar stands at two
    // thirds and the box stays closed.
    const int available = Available();
    const int cost = Cost();
    if (view->ProgressTxt) view->ProgressTxt->SetText(engine::Format("{0}/{1}", available, cost));
    if (view->Slider) view->Slider->SetValue(Ratio(available, cost));
    if (available < cost) {
        if (view->BoxAni) view->BoxAni->SetBool("Not", true);
    } else {
        if (view->BoxBtn) view->BoxBtn->SetInteractable(true);
        if (view->BoxAni) view->BoxAni->SetBool("Not", false);
        // The hand appears until the first box is opened; OpenBoxSetData then records it as shown.
        if (!DataCenter::Instance().GuideSaveData().IsMegaHandShow) SetActive(view->Shou, true);
    }
}

// Returns to where the player came from: a settle host gets its screen back, raised above its
// siblings, and without one the home is opened.
void UIMegaView::UIMega::CloseClick() {
    if (auto* host = ISettleHost::Find()) {
        AdManager::Instance().HideBannerAd();
        host->MegaReturn();
        if (auto settle = UI::UIManager::Instance()->GetWindow("UISettle")) {
            if (auto* root = settle->WindowRoot()) root->SetAsLastSibling();
        }
    } else if (auto* ui = UI::UIManager::Instance()) {
        ui->OpenWindow("UIHome");
    }
    RemoveCountDown();
    Close();
}

void UIMegaView::UIMega::HelpClick() {
    if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UIMegaHelp>();
}

void UIMegaView::UIMega::PlayClick() {
    // A settle screen below this window has to go as well, since the player moves on to a level.
    if (auto* host = ISettleHost::Find()) host->CloseSettle();
    BiReport::Instance().ReportClassicPlayClick("travel_collection");
    RemoveCountDown();
    auto self = shared_from_this();  // closing drops the manager's hold
    Close();
    if (auto* nav = Wired<ILevelNavigator>::Get()) nav->GotoNewestClassicLevel();
}

void UIMegaView::UIMega::BoxClick() {
    auto* view = View();
    if (!view) return;
    // Switched off before any keys are spent, so a second click cannot buy another box during the
    // animation. SetData switches it on again if the keys suffice.
    if (view->BoxBtn) view->BoxBtn->SetInteractable(false);
    // KeyFly aims at fixed local coordinates, which only mean the place on the box while the key
    // is its child.
    if (view->Key && view->BoxObj && view->Key->Parent() != view->BoxObj->GetTransform()) {
        view->Key->SetParent(view->BoxObj->GetTransform(), true);
    }
    SetActive(view->Shou, false);
    try {
        OpenBoxSetData();
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
        // No animation follows a failed purchase, and the button stays off until the next SetData.
        return;
    }
    // Not awaited: the purchase is already recorded, and this part only presents it.
    PlayOpenAnimation(_source.Token()).Forget();
}

// Pays for the next box and records its item. With 20 keys spent and a price of 15, the spent
// total becomes 35, the box count rises by one, and the next price is looked up at 35.
void UIMegaView::UIMega::OpenBoxSetData() {
    auto* view = View();
    auto& user = User();
    const int n = user.TotalTravelBoxExpend + 1;
    // Looked up before anything is spent: a gap in the table costs no keys.
    const auto& row = SequenceRow(n);
    const int s = user.TotalTravelKeysExpend;
    const int s2 = s + GameConfig::GetTargetNeedKeyCount(s);
    user.SetTotalTravelKeysExpend(s2);
    const int next = GameConfig::GetTargetNeedKeyCount(s2);
    user.SetTotalTravelBoxExpend(n);
    // An item without an entry starts from zero, so its first box gives level 1.
    const int level = _boxItemLevelDic[row.ItemID] += 1;
    BoxItemSequenceIDDic[row.ItemID] = row.SequenceID;
    if (view) {
        // After the final box there is no next price to show, so the bar is hidden.
        if (s2 >= GameConfig::MegaTravelKeyCount) {
            SetActive(view->Slider, false);
        } else {
            if (view->ProgressTxt) view->ProgressTxt->SetText(engine::Format("{0}/{1}", user.TotalTravelKeys - s2, next));
            if (view->Slider) view->Slider->SetValue(Ratio(user.TotalTravelKeys - s2, next));
        }
    }
    BiReport::Instance().ReportTravelItemUnlock(n);
    if (view && view->UINew) view->UINew->ShowAndSetData(row.ItemID, level, std::static_pointer_cast<UIMega>(shared_from_this()));
    auto& guide = DataCenter::Instance().GuideSaveData();
    if (!guide.IsMegaHandShow) guide.CompleteMegaHandShow();
}

engine::Task<> UIMegaView::UIMega::PlayOpenAnimation(engine::CancellationToken token) {
    try {
        auto* view = View();
        if (!view) co_return;
        co_await view->KeyFly(token);
        // The view is fetched again after each wait, because it may have gone in the meantime.
        view = View();
        if (!view) co_return;
        AdManager::Instance().HideBannerAd();
        if (view->Ani && !view->_rewardAnis.empty()) {
            view->Ani->Rewind(view->_rewardAnis[0]);
            Sound("se_travel_item_unlock");
            view->Ani->Stop();
            view->Ani->Play(view->_rewardAnis[0]);
        }
        if (view->UINew) view->UINew->PlayPS();
        co_await engine::Delay(800, engine::DelayType::DeltaTime, token);
        view = View();
        if (!view) co_return;
        // The key was hidden at the end of its flight, so the jump back is not seen.
        if (view->Key) view->Key->SetLocalPosition(_keyStartPos);
        view->PlaySound(0.5f, "se_button_show");
        // The count already includes the box just opened, so this finds the item now in the panel.
        const int id = SequenceRow(User().TotalTravelBoxExpend).ItemID;
        if (auto* cell = Cell(id)) {
            auto* scroll = view->ScrollView ? view->ScrollView->GetGameObject()->GetComponent<engine::ScrollRect>() : nullptr;
            // Scrolls while the panel is up, so the cell is in view when the item flies to it.
            ScrollToCenter(scroll, cell->GetRectTransform());
        }
    } catch (const engine::OperationCanceledException&) {
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

void UIMegaView::UIMega::ScrollToCenter(engine::ScrollRect* scrollRect, engine::RectTransform* target) {
    if (!scrollRect || !target || !scrollRect->Content()) return;
    const float c = scrollRect->Content()->GetRect().height;
    const float v = scrollRect->Viewport() ? scrollRect->Viewport()->GetRect().height : 0.0f;
    // A lower cell has a smaller y. With content 2000, viewport 800 and y = -1000, p is (1000 -
    // 400) / 1200 = 0.5.
    const float y = target->LocalPosition().y;
    // A board that fits its viewport has nowhere to scroll: the top.
    const float p = c > v ? (-y - v * 0.5f) / (c - v) : -1.0f;
    // Position 1 is the top and 0 the bottom, so p is inverted and kept within that range. A cell
    // near the top, such as y = -200 in the same board, gives a negative p and so the top.
    const float position = p < 0.0f ? 1.0f : 1.0f - std::min(p, 1.0f);
    // Two running scrolls would both write the position.
    if (_scrollTween) _scrollTween.Kill(false);
    _scrollTween = scrollRect->DOVerticalNormalizedPos(position, 0.5f);
}

engine::Task<> UIMegaView::UIMega::CloseNewItem() {
    try {
        auto token = _source.Token();
        const int id = SequenceRow(User().TotalTravelBoxExpend).ItemID;
        auto* cell = Cell(id);
        // Redraws the counter, key and box button before the item flies; the cell itself changes
        // on landing.
        SetData();
        auto* view = View();
        if (!view) co_return;
        co_await view->ItemFly(cell, token);
        co_await engine::Delay(100, engine::DelayType::DeltaTime, token);
        view = View();
        if (!view) co_return;
        // Looked up again, since the board may have changed during the waits.
        cell = Cell(id);
        // ItemFly faded this picture out; full colour is restored here even if the new picture has
        // not loaded yet.
        if (cell && cell->ItemImg) cell->ItemImg->SetColor(engine::Color(1, 1, 1, 1));
        SetActive(view->UINew, false);
        SetData();
        // Brings back the banner that PlayOpenAnimation hid for the reward.
        AdManager::Instance().ShowBannerAd();
    } catch (const engine::OperationCanceledException&) {
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

// Gives the cell of the last opened box its new level and picture. A missing table row throws here
// and is logged by CloseNewItem, which awaits the flight.
void UIMegaView::UIMega::RefreshItem() {
    const int id = SequenceRow(User().TotalTravelBoxExpend).ItemID;
    const auto& row = ItemRow(id);
    auto* cell = Cell(id);
    if (!cell) return;
    const int level = ItemLevel(id);
    if (level > 0) cell->SetLevel(level);
    cell->LoadSprite(PictureOf(row, level), level > 0);
}

void UIMegaView::UIMega::OnClose() {
    RemoveCountDown();
    // Ends the pending waits of the opening and collecting coroutines, which treat the
    // cancellation as a normal end and log nothing.
    _source.Cancel();
    if (_scrollTween) _scrollTween.Kill(false);
}
