#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/data/records/WordBrainRewardType.h"

// The in-level booster button: free, owned count or price, the masks of an
// unusable button, and the word-brain boost timers.
class LevelItemCtrl : public engine::Component {
public:
    enum class ItemType { Hint = 0, Fan = 1, Dian = 2 };

    engine::Ref<engine::GameObject> NormalObj, OwnedObj, FreeObj, MaskObj, MaskObj1, MaskObj2, MaskObj3, CopyObj, BuyObj;
    engine::Ref<engine::Text> CountTxt, CoinsTxt;

    void SetData(ItemType type);
    void SetState(bool isActive);
    ItemType Type() const { return _type; }

    // What a type stands for.
    struct ItemData {
        bool isFree = false;
        int count = 0;
        int price = 0;  // 0: no price
        std::int64_t useEnd = 0;
        std::int64_t buyEnd = 0;
        bool hasTimers = false;
        WordBrainRewardType buyBuff = WordBrainRewardType::Coin;
    };
    static ItemData ReadItemData(ItemType type);

protected:
    void Update() override;

private:
    static void Show(const engine::Ref<engine::GameObject>& obj, bool on);

    ItemType _type = ItemType::Hint;
    ItemData _data;
    bool _countdown = false;
    bool _useTimerRunning = false;
    bool _buyTimerRunning = false;
    double _nextCheck = 0;
};
