/*
 * Builds and animates the rows of the daily-task window. A row's SetData fills its picture, bar
 * and text and hands the same task to the state block, which shows a lock, a done mark or reward
 * chips. For a claim, PlayRewardAni runs the progress animation, then one coin flight per coin
 * reward starting at that reward's chip, then the done mark. The chips must therefore exist before
 * a claim is played, and RewardItemDic is the link between the two.
 */
#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/DataCenter.h"
#include "game/data/records/DailyATaskData.h"
#include "game/features/dailytask/DailyTaskItem.h"
#include "game/features/dailytask/DailyTaskPictures.h"
#include "game/features/dailytask/DailyTaskReward.h"
#include "game/features/dailytask/DailyTaskState.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/effects/UICoinComponent.h"
#include "game/ui/effects/UICoinEffectView.h"
#include "game/ui/window/UIManager.h"

namespace {

void Show(engine::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

// A template because the row and the state block each have their own IconSprite type. The first
// entry of a type wins; with no match the address is empty, and LoadDailyTaskPicture answers null
// for it.
template <class Sprites>
std::string AddressOf(const Sprites& icons, int type) {
    for (const auto& icon : icons) {
        if (icon.Type == type) return icon.Img;
    }
    return {};
}

// The counter the coins fly to: the home's, else the settle's, else the window's own.
UICoinComponent* CoinCounter(UICoinComponent* own) {
    if (auto* ui = UI::UIManager::Instance()) {
        for (const char* name : {"UIHome", "UISettle"}) {
            auto window = ui->GetWindow(name);
            auto* obj = window ? window->WindowObject() : nullptr;
            if (auto* coin = obj ? obj->GetComponentInChildren<UICoinComponent>(true) : nullptr) return coin;
        }
    }
    return own;
}

// The longest wait for one coin flight, in milliseconds; PlayRewardAni divides it by 1000 to get 5
// seconds.
constexpr int kFlightWaitMs = 5000;

}  // namespace

// Blocks until the load ends, so callers can set the sprite straight away.
engine::SpritePtr LoadDailyTaskPicture(const std::string& address) {
    if (address.empty()) return nullptr;
    auto handle = engine::AssetCatalog::Instance().Load<engine::Sprite>(address);
    try {
        // An exception is swallowed here because the status check below decides the outcome and
        // logs a failure.
        handle.WaitForCompletion();
    } catch (...) {
    }
    engine::SpritePtr sprite;
    if (handle.Status() == engine::LoadStatus::Succeeded) sprite = handle.Result();
    else engine::Debug::LogError("[DailyTask] no picture at " + address);
    // The result has been copied out by now, and the handle is released after a failed load too.
    if (handle.IsValid()) handle.Release();
    return sprite;
}

// ---- the reward chip ----

void DailyTaskReward::RemapReferences(const engine::CloneMap& map) {
    RewardCountTxt = map.Remap(RewardCountTxt);
    RewardIconImg = map.Remap(RewardIconImg);
}

// ---- the state block ----

void DailyTaskState::RemapReferences(const engine::CloneMap& map) {
    Completed = map.Remap(Completed);
    UnCompleted = map.Remap(UnCompleted);
    Lock = map.Remap(Lock);
    RewardItem = map.Remap(RewardItem);
    RewardParent = map.Remap(RewardParent);
    CompAni = map.Remap(CompAni);
}

// Hides all three blocks, then shows exactly one. Locked wins over everything; done needs the task
// both completed and paid, so a completed but unpaid task still shows its chips and can be
// claimed.
void DailyTaskState::SetData(const DailyATaskData& data) {
    Show(Completed, false);
    Show(UnCompleted, false);
    Show(Lock, false);
    if (!data.IsUnLock) {
        Show(Lock, true);
        return;
    }
    if (data.IsReviced && data.IsCompleted()) {
        Show(Completed, true);
        return;
    }
    Show(UnCompleted, true);
    RewardItemDic.clear();
    // RewardItem is only the template: it stays hidden and each copy is switched on by itself.
    if (RewardItem) Show(RewardItem->GetGameObject(), false);
    for (const auto& [type, count] : data.Rewards) {
        // The dictionary holds one start point per type, so a repeated type is logged and gets no
        // chip.
        if (RewardItemDic.count(type)) {
            engine::Debug::LogError("有相同的奖励类型，请检查配置表!!!");
            continue;
        }
        if (!RewardItem) continue;
        auto* chip = engine::Instantiate(RewardItem, RewardParent);
        Show(chip->GetGameObject(), true);
        if (chip->RewardCountTxt) chip->RewardCountTxt->SetText(std::to_string(count));
        if (chip->RewardIconImg) {
            chip->RewardIconImg->SetSprite(LoadDailyTaskPicture(AddressOf(Icons, static_cast<int>(type))));
            chip->RewardIconImg->SetNativeSize();
        }
        auto* icon = chip->GetGameObject()->GetTransform()->Find("icon");
        // A chip without an "icon" child is stored as null; its type still counts as seen, and
        // PlayCoinAnimation accepts a null start.
        RewardItemDic[type] = icon ? icon->GetGameObject()->GetRectTransform() : nullptr;
    }
}

void DailyTaskState::ShowCompleted() {
    Show(UnCompleted, false);
    Show(Completed, true);
    if (CompAni && CompAni->HasState(0, "eff_ani_gou")) CompAni->Play("eff_ani_gou", -1, 0.0f);
}

// ---- the row ----

void DailyTaskItem::RemapReferences(const engine::CloneMap& map) {
    Icon = map.Remap(Icon);
    ProgressSld = map.Remap(ProgressSld);
    TitleTxt = map.Remap(TitleTxt);
    ProgressTxt = map.Remap(ProgressTxt);
    TaskStateCtrls = map.Remap(TaskStateCtrls);
    Ani = map.Remap(Ani);
}

void DailyTaskItem::OnDestroy() {
    if (_source) _source->Cancel();
}

// Reached the target but not paid yet. Once the award is taken this turns false, so the rows to
// claim are gathered before paying.
bool DailyTaskItem::IsToClaim() const { return _data && _data->IsCompleted() && !_data->IsReviced; }

// Shows the progress the player last saw, not the current one, so that PlayDoValue has something
// to animate from. The data must not be null, and the row keeps the pointer for the later claim.
bool DailyTaskItem::SetData(DailyATaskData* data, UICoinComponent* coin, engine::RectTransform* root) {
    _data = data;
    _uiCoinComponent = coin;
    _root = root;
    if (Icon) Icon->SetSprite(LoadDailyTaskPicture(AddressOf(Icons, data->Type)));
    // At least 1, as it is the divisor below. With LastProgress 2 and Target 5 the text reads 2/5
    // and the bar stands at 0.09 + 0.91 * 0.4 = 0.454.
    const int target = std::max(data->Target, 1);
    const int shown = std::clamp(data->LastProgress, 0, data->Target);
    if (ProgressSld) ProgressSld->SetValue(BarValue(static_cast<float>(shown) / static_cast<float>(target)));
    if (TitleTxt) TitleTxt->SetText(data->Title);
    if (ProgressTxt) ProgressTxt->SetText(engine::Format("{0}/{1}", shown, data->Target));
    // Only an unfinished task that has moved is animated here. A finished one waiting for its
    // claim gets the same animation from PlayRewardAni, so it must not start twice.
    if (data->Progress < data->Target && data->Progress != data->LastProgress) {
        if (!_source) _source = std::make_shared<engine::CancellationTokenSource>();
        PlayDoValue(_source->Token()).Forget();
    }
    if (TaskStateCtrls) TaskStateCtrls->SetData(*data);
    return !data->IsUnLock;
}

// Runs the number and the bar side by side from the last seen progress to the current one, and
// ends when the bar's tween does.
engine::Task<> DailyTaskItem::PlayDoValue(engine::CancellationToken token) {
    if (!_data) co_return;
    const int target = _data->Target;
    const int start = std::clamp(_data->LastProgress, 0, target);
    const int end = std::clamp(_data->Progress, 0, target);
    AudioManager::Instance().PlaySound("se_tasks_finished", true);
    if (Ani) {
        if (const auto* c = Ani->Controller(); c && !c->layers.empty() && !c->layers.front().states.empty()) {
            Ani->Play(c->layers.front().states.front().name, -1, 0.0f);
        }
    }
    // The tweens are not tied to the row's life, so their callbacks go through this reference and
    // skip a row that is gone.
    engine::Ref<DailyTaskItem> self(this);
    engine::Tweens::Float(static_cast<float>(start), static_cast<float>(end), ProgressTime, [self, target](float v) {
        if (auto* row = self.Get(); row && row->ProgressTxt) {
            // Adding 0.5 before the cast rounds to the nearest whole number: 2.4 shows 2, 2.6
            // shows 3.
            row->ProgressTxt->SetText(engine::Format("{0}/{1}", static_cast<int>(v + 0.5f), target));
        }
    });
    // Marks the progress as seen. It has to follow the reading of start above, or the number would
    // have no distance to run.
    _data->SyncLastProgress();
    auto arrived = std::make_shared<bool>(false);
    const float from = ProgressSld ? ProgressSld->Value() : 0.0f;
    // A target of zero or less counts as a full bar and avoids the division.
    const float to = BarValue(target > 0 ? static_cast<float>(end) / static_cast<float>(target) : 1.0f);
    auto bar = engine::Tweens::Float(from, to, ProgressTime, [self](float v) {
        if (auto* row = self.Get(); row && row->ProgressSld) row->ProgressSld->SetValue(v);
    });
    // A killed tween raises the flag as well, otherwise the wait below could go on for good.
    bar.OnComplete([arrived] { *arrived = true; }).OnKill([arrived] { *arrived = true; });
    {
        // Held in a named task: a lambda temporary inside co_await is not safe with our compiler.
        engine::Task<> wait = engine::WaitUntil([arrived] { return *arrived; }, token);
        co_await wait;
    }
}

void DailyTaskItem::PlayCoinAnimation(int count, engine::RectTransform* from, std::function<void()> done) {
    auto* ui = UI::UIManager::Instance();
    // Without a counter or a UI manager there is no flight, but done is still called so the
    // caller's wait ends.
    if (!_uiCoinComponent || !ui) {
        if (done) done();
        return;
    }
    auto* coin = CoinCounter(_uiCoinComponent);
    // Position and size are read before the counter may be moved under another parent.
    const auto endPosition = coin->GetCoinScreenPosition();
    const auto endSize = coin->GetCoinSize();
    // A counter belonging to another screen is moved under this window's root for the flight and
    // remembered in _borrowed, so it can be handed back.
    if (coin != _uiCoinComponent && _root) {
        coin->ChangeParent(_root);
        _borrowed = engine::Ref<UICoinComponent>(coin);
    }
    const int current = DataCenter::Instance().Coin();
    // The award is already in the balance, so the counter starts below it and climbs as coins
    // land. Holding 500 after a reward of 50, it starts at 450.
    coin->SetCoinNumber(current - count);
    coin->GetGameObject()->SetActive(true);
    engine::Vector2 start;
    if (from) start = engine::RectTransformUtility::WorldToScreenPoint(ui->UICamera(), from->Position());
    engine::Ref<UICoinComponent> counter(coin);
    ui->OpenWindow<UICoinEffect>()->PlayCoinFlyAnimation(
        start, {68, 72}, endPosition, endSize, count,
        [counter, current, done] {
            if (auto* c = counter.Get()) {
                // Sets the exact balance read at the start, whatever the landings added up to.
                c->SetCoinNumber(current);
                c->ResetParent();
            }
            if (done) done();
        },
        [counter](int landed) {
            if (auto* c = counter.Get()) c->AddCoin(landed);
        });
}

engine::Task<> DailyTaskItem::PlayRewardAni(engine::CancellationToken token) {
    if (!_data) co_return;
    co_await PlayDoValue(token);
    // A copy, because the loop is suspended during each flight and should not depend on the task's
    // own list staying unchanged.
    const auto rewards = _data->Rewards;
    for (const auto& [type, count] : rewards) {
        if (type != DailyTaskRewardType::Coin && type != DailyTaskRewardType::NewPlaceCoin) continue;
        engine::RectTransform* from = nullptr;
        if (TaskStateCtrls) {
            auto it = TaskStateCtrls->RewardItemDic.find(type);
            if (it != TaskStateCtrls->RewardItemDic.end()) from = it->second;
        }
        // Shared with the callback, which may fire after this wait has timed out.
        auto over = std::make_shared<bool>(false);
        _animationPlaying = true;
        PlayCoinAnimation(count, from, [over] { *over = true; });
        // A flight that never reports its end is waited for no longer than this.
        const double until = engine::Time::ScaledTime() + kFlightWaitMs / 1000.0;
        {
            engine::Task<> wait =
                engine::WaitUntil([over, until] { return *over || engine::Time::ScaledTime() >= until; }, token);
            co_await wait;
        }
        _animationPlaying = false;
        // The window's own counter is hidden only after a flight that reported its end.
        if (_uiCoinComponent && *over) _uiCoinComponent->GetGameObject()->SetActive(false);
        // A flight given up on still hands a lent counter back, with the coins
        // held: left under this window it would close with it.
        if (auto* lent = _borrowed.Get(); lent && !*over) {
            lent->SetCoinNumber(DataCenter::Instance().Coin());
            lent->ResetParent();
        }
        // Cleared for the next reward, which may use the window's own counter and lend nothing.
        _borrowed = {};
    }
    if (TaskStateCtrls) TaskStateCtrls->ShowCompleted();
    AudioManager::Instance().PlaySound("se_tasks_get", true);
    // Leaves the done mark on view for 600 ms before the window goes on to the next row.
    co_await engine::Delay(600, engine::DelayType::DeltaTime, token);
}
