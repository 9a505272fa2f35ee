#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

namespace engine {
class Animation;
class Animator;
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
}
namespace GameFramework::Config {
struct ItemUnlockSequenceRow;
struct TravelItemsRow;
}
class MegaItem;
class UIMegaNewCheck;

// The travel collection: the board of travel items, the treasure box with
// the key progress and the countdown to next week.
class UIMegaView : public UI::UIView {
public:
    engine::GameObject* Shou = nullptr;
    engine::GameObject* BoxObj = nullptr;
    engine::GameObject* TimeObj = nullptr;
    engine::GameObject* PlayObj = nullptr;
    engine::GameObject* ItemCheckObj = nullptr;
    engine::GameObject* BgObj = nullptr;
    engine::GameObject* EndedObj = nullptr;
    engine::GameObject* TimeTextObj = nullptr;
    engine::GameObject* TimeEndedObj = nullptr;
    engine::GameObject* BgParentObj = nullptr;
    engine::Animation* Ani = nullptr;
    engine::Animation* MaskAni = nullptr;
    engine::Animator* BoxAni = nullptr;
    engine::Animation* SvBgAni = nullptr;
    engine::Text* TimeTxt = nullptr;
    engine::Text* ProgressTxt = nullptr;
    engine::Slider* Slider = nullptr;
    engine::RectTransform* Key = nullptr;
    engine::RectTransform* ItemParent = nullptr;
    engine::RectTransform* ScrollBgRct = nullptr;
    engine::Button* BoxBtn = nullptr;
    engine::RectTransform* ScrollView = nullptr;
    engine::GameObject* Item = nullptr;
    UIMegaNewCheck* UINew = nullptr;
    engine::RectTransform* NewItemRct = nullptr;
    engine::RectTransform* TopRct = nullptr;
    engine::RectTransform* BtmRct = nullptr;
    std::string _closeRewardAniClip = "eff_ani_ui_mega_closeReward";
    std::vector<std::string> _rewardAnis;
    float _keyFlyTime = 0.5f;
    float _itemFlyDelay = 0.5f;
    float _itemFlyTime = 0.5f;
    float _itemScaleTime = 0.5f;
    float _itemScaleValue = 0.3f;
    float _oldItemHideDelay = 0.4f;

    static constexpr float ButtonClickDelay = 0.5f;

    void OnButtonClick(const std::string& buttonName) override;
    void OnUnbind() override;
    void RegisterMethods() override;

    engine::Task<> KeyFly(engine::CancellationToken token);
    engine::Task<> ItemFly(MegaItem* item, engine::CancellationToken token);
    void PlaySound(float delay, const std::string& sound);
    // Opens the cell's item check (the cell's button).
    void ShowItem(MegaItem* item);

    float ClickDelay() const { return _clickDelay; }

    class UIMega : public UI::UIViewWindow<UIMegaView> {
    public:
        // Item id to the sequence id of the last opened box that raised it.
        std::map<int, int> BoxItemSequenceIDDic;

        void SetData();
        void RefreshItem();
        engine::Task<> CloseNewItem();
        void ScrollToCenter(engine::ScrollRect* scrollRect, engine::RectTransform* target);
        void UpdateDisplayMega();

        void CloseClick();
        void HelpClick();
        void PlayClick();
        void BoxClick();

        // Level 0 for an item not owned.
        int ItemLevel(int itemID) const;
        // The cell of an item: the child of ItemParent at the item's id.
        MegaItem* Cell(int itemID) const;

    protected:
        void OnVisible() override;
        void OnClose() override;

    private:
        void CalculateData();
        void CreateItems();
        void OpenBoxSetData();
        engine::Task<> PlayOpenAnimation(engine::CancellationToken token);
        void RemoveCountDown();

        std::map<int, int> _boxItemLevelDic;
        bool _created = false;
        engine::Vector3 _keyStartPos{331.5f, 228.5f, 0.0f};
        engine::EventHandle _secondHandle = 0;
        engine::Tween _scrollTween;
        // Cancelled at close: the steps after an await may outlive the view.
        engine::CancellationTokenSource _source;
    };

    // Rows of the shipped tables by key; a missing one is an error naming it.
    static const GameFramework::Config::ItemUnlockSequenceRow& SequenceRow(int box);
    static const GameFramework::Config::TravelItemsRow& ItemRow(int itemID);
    // The picture of an item at a level: its third, second or else first.
    static const std::string& PictureOf(const GameFramework::Config::TravelItemsRow& row, int level);

private:
    void StartClickGuard();

    float _clickDelay = 1.0f;
    engine::Tween _updateBtnClickCoroutine;
    engine::Tween _keyFlyTween;
    engine::Tween _itemFlyTween;
    engine::Tween _itemScaleTween;
};

using UIMega = UIMegaView::UIMega;
