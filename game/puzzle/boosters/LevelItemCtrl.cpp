/*
 * Turns the player's stock of one booster into the state of its button. ReadItemData collects the
 * free flag, count, price and timer ends; SetData shows one of the free, owned or price views and
 * adds the timer badges. While a timer runs, Update checks it and calls SetData again when it
 * ends, which reads everything afresh.
 */
#include "game/puzzle/boosters/LevelItemCtrl.h"

#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "game/data/DataCenter.h"
#include "game/data/config/GameConfig.h"
#include "game/data/records/UserData.h"
#include "game/puzzle/session/ILevelActivities.h"

LevelItemCtrl::ItemData LevelItemCtrl::ReadItemData(ItemType type) {
    const auto& user = DataCenter::Instance().UserData();
    ItemData d;
    WordBrainRewardType use{}, buy{};
    switch (type) {
        case ItemType::Hint:
            // The two zeros hold the places of useEnd and buyEnd, which are filled after the
            // switch for all three types.
            d = {!user.FreeHintItemUsed, user.HintItemCount, GameConfig::HintItemCoinConsume, 0, 0, true, WordBrainRewardType::HintBuy};
            use = WordBrainRewardType::HintUse;
            buy = WordBrainRewardType::HintBuy;
            break;
        case ItemType::Fan:
            d = {!user.FreeFanItemUsed, user.FanItemCount, GameConfig::FanItemCoinConsume, 0, 0, true, WordBrainRewardType::FanBuy};
            use = WordBrainRewardType::FanUse;
            buy = WordBrainRewardType::FanBuy;
            break;
        case ItemType::Dian:
            d = {!user.FreeDianItemUsed, user.DianItemCount, GameConfig::DianItemCoinConsume, 0, 0, true,
                 WordBrainRewardType::LightningBuy};
            use = WordBrainRewardType::LightningUse;
            buy = WordBrainRewardType::LightningBuy;
            break;
        default:
            // An unknown type keeps the defaults: not free, none owned, no price and no timers.
            return d;
    }
    d.useEnd = user.GetWordBrainItemCountdown(use);
    d.buyEnd = user.GetWordBrainItemCountdown(buy);
    return d;
}

void LevelItemCtrl::Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    // A reference that is unset or whose object is gone is skipped, so a button need not have
    // every part.
    if (auto* o = obj.Get()) o->SetActive(on);
}

void LevelItemCtrl::SetData(ItemType type) {
    _type = type;
    _data = ReadItemData(type);
    Show(CopyObj, false);
    Show(BuyObj, false);
    Show(NormalObj, false);
    Show(OwnedObj, false);
    Show(FreeObj, _data.isFree);
    // Free comes before owned, and owned before the price, so a price shows only when the count is
    // zero or less.
    if (!_data.isFree) {
        if (_data.count > 0) {
            Show(OwnedObj, true);
            if (auto* t = CountTxt.Get()) t->SetText(engine::Format("{0}", _data.count));
        } else {
            Show(NormalObj, true);
            auto& activity = LevelActivities();
            int price = _data.price;
            if (activity.IsWordBrainActive() && activity.WordBrain() != nullptr && activity.WordBrain()->HasBuffFromItem(_data.buyBuff)) {
                // Integer division rounds down: a price of 75 shows as 37. _data.price keeps the
                // full price.
                price /= 2;
            }
            if (auto* t = CoinsTxt.Get()) t->SetText(_data.price > 0 ? engine::Format("{0}", price) : std::string());
        }
    }
    _countdown = false;
    if (LevelActivities().IsWordBrainActive() && _data.hasTimers) {
        const auto now = engine::DateTime::Now().Ticks();
        if (_data.useEnd > now) Show(CopyObj, true);
        if (_data.buyEnd > now) Show(BuyObj, true);
        // Only timers still running here are watched. One that has already ended would otherwise
        // rebuild the button at every check.
        _useTimerRunning = _data.useEnd > now;
        _buyTimerRunning = _data.buyEnd > now;
        if (_useTimerRunning || _buyTimerRunning) {
            _countdown = true;
            _nextCheck = engine::Time::RealtimeSinceStartup() + 1.0;
        }
    }
}

void LevelItemCtrl::SetState(bool isActive) {
    // The masks alone change here, so this can be called before or after SetData.
    for (auto* mask : {&MaskObj, &MaskObj1, &MaskObj2, &MaskObj3}) Show(*mask, !isActive);
}

// The countdown looks once a second of real time; it ends with the control.
void LevelItemCtrl::Update() {
    if (!_countdown || engine::Time::RealtimeSinceStartup() < _nextCheck) return;
    // The step is added before SetData, which may set its own next check. After a stall of several
    // seconds the missed checks run on successive frames until the time is caught up.
    _nextCheck += 1.0;
    const auto now = engine::DateTime::Now().Ticks();
    if ((_useTimerRunning && _data.useEnd <= now) || (_buyTimerRunning && _data.buyEnd <= now)) SetData(_type);
}
