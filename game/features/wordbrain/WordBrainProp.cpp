/*
 * Fills one reward item and animates its icon. SetData first hides the tags, the double mark and
 * both texts, then switches on what the reward's type needs, so an item can take new data without
 * traces of the old. PlayScale works on the same icon while the reward is being handed out; the
 * icon's scale is the state the two share.
 */
#include "game/features/wordbrain/WordBrainProp.h"

#include <functional>

#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/wordbrain/WBTween.h"

namespace {

using Type = WordBrainRewardType;

void Show(engine::GameObject* obj, bool show) {
    if (obj) obj->SetActive(show);
}

void Write(engine::Text* text, const std::string& value) {
    if (!text) return;
    text->GetGameObject()->SetActive(true);
    text->SetText(value);
}

}  // namespace

void WordBrainProp::SetData(WordBrainRewardType type, int count, const engine::SpritePtr& sprite) {
    _type = type;
    _count = count;
    Show(BuyTagObj, false);
    Show(UseTagObj, false);
    Show(DoubleObj, false);
    if (CountTxt) CountTxt->GetGameObject()->SetActive(false);
    if (TimeTxt) TimeTxt->GetGameObject()->SetActive(false);
    if (Icon) {
        Icon->GetGameObject()->SetActive(type != Type::DoubleScroe);
        Icon->SetSprite(sprite);
        // Undoes the swell that a PlayScale stopped midway would leave on the icon.
        Icon->GetTransform()->SetLocalScale({1, 1, 1});
    }
    // The count of a timed reward is in seconds and the division drops the rest: 1800 gives
    // "30min", 90 gives "1min".
    const std::string minutes = engine::Format("{0}min", count / 60);
    switch (type) {
        case Type::Coin:
            if (Icon && sprite) {
                // Back to the sprite's own size first, so repeated calls do not shrink the icon
                // further: a 100-wide sprite ends at 71 each time.
                Icon->SetNativeSize();
                auto* rect = Icon->GetRectTransform();
                rect->SetSizeDelta(rect->SizeDelta() * 0.71f);
            }
            Write(CountTxt, engine::Format("+{0}", count));
            break;
        case Type::DoubleScroe:
            Show(DoubleObj, true);
            // Both texts carry the minutes; the one under the token shows.
            Write(CountTxt, minutes);
            Write(TimeTxt, minutes);
            if (CountTxt) CountTxt->GetGameObject()->SetActive(false);
            break;
        case Type::HintBuy:
        case Type::FanBuy:
        case Type::LightningBuy:
            Show(BuyTagObj, true);
            Write(TimeTxt, minutes);
            break;
        case Type::HintUse:
        case Type::FanUse:
        case Type::LightningUse:
            Show(UseTagObj, true);
            Write(TimeTxt, minutes);
            break;
        default: Write(CountTxt, engine::Format("+{0}", count)); break;
    }
}

engine::Task<> WordBrainProp::PlayScale() {
    if (!Icon) co_return;
    engine::Ref<engine::Transform> icon(Icon->GetTransform());
    _animationPlaying = true;
    // Returns false once the icon is destroyed, so no step writes to a dead transform.
    auto scale = [&icon](float s) {
        if (!icon) return false;
        icon.Get()->SetLocalScale({s, s, 1});
        return true;
    };
    const std::function<bool(float)> up = [&scale](float t) { return scale(1.0f + 0.5f * t); };
    const std::function<bool(float)> down = [&scale](float t) { return scale(1.5f - 0.5f * t); };
    co_await wordbrain::Over(0.25f, up);
    co_await wordbrain::Over(0.25f, down);
    _animationPlaying = false;
}

// A copy, such as WordBrainPropCtrl makes for a big rung, must drive its own children. A new
// object pointer in the class needs a line here too.
void WordBrainProp::RemapReferences(const engine::CloneMap& map) {
    BuyTagObj = map.Remap(BuyTagObj);
    UseTagObj = map.Remap(UseTagObj);
    DoubleObj = map.Remap(DoubleObj);
    Icon = map.Remap(Icon);
    CountTxt = map.Remap(CountTxt);
    TimeTxt = map.Remap(TimeTxt);
}
