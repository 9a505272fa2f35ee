/*
 * A coin counter that other screens can find by name, borrow and give back. Awake registers it in
 * a shared map and remembers its parent; ChangeParent moves it to a borrower with its button
 * disabled, and ResetParent undoes that. The number shown can run ahead of the stored one: AddCoin
 * changes only the display and a pending number, which ApplyCurrentCoinNumber then stores.
 */
#include "game/ui/effects/UICoinComponent.h"

#include "engine/core/Format.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/ui/window/UIManager.h"
#include "game/common/TapDebug.h"

// Created by the first Awake. The pointers do not own their counters, so OnDestroy has to take the
// entry out.
std::unique_ptr<std::map<std::string, UICoinComponent*>> UICoinComponent::_coinDisplay;

UICoinComponent* UICoinComponent::GetCoinDisplay(const std::string& coinComponentName) {
    if (!_coinDisplay) return nullptr;
    auto it = _coinDisplay->find(coinComponentName);
    return it == _coinDisplay->end() ? nullptr : it->second;
}

void UICoinComponent::Awake() {
    if (!_coinDisplay) _coinDisplay = std::make_unique<std::map<std::string, UICoinComponent*>>();
    // With a repeated name the first counter keeps the entry; this one is logged and still set up,
    // but cannot be looked up.
    if (!_coinDisplay->emplace(UniqueName, this).second) {
        TapDebug::LogError("UICoinComponent::Awake error, UniqueName Repeat");
    }
    _rectTransform = GetRectTransform();
    _originalParent = GetTransform()->Parent();
    if (!Animation) Animation = GetComponent<engine::Animator>();
}

void UICoinComponent::OnDestroy() {
    // Only this counter's own entry goes: a duplicate that never registered
    // must not take the first counter's entry with it.
    if (!_coinDisplay) return;
    auto it = _coinDisplay->find(UniqueName);
    if (it != _coinDisplay->end() && it->second == this) _coinDisplay->erase(it);
}

void UICoinComponent::RemapReferences(const engine::CloneMap& map) {
    Animation = map.Remap(Animation);
    CoinText = map.Remap(CoinText);
    CoinImageTrans = map.Remap(CoinImageTrans);
    ClickButton = map.Remap(ClickButton);
}

void UICoinComponent::ChangeParent(engine::Transform* parent) {
    if (parent == _newParent) return;
    // Lent out from its own screen: it will go back to the same place among
    // its siblings.
    if (GetTransform()->Parent() == _originalParent.Get()) _siblingIndex = GetTransform()->GetSiblingIndex();
    _newParent = parent;
    GetTransform()->SetParent(parent, true);
    if (ClickButton) {
        // The button's state is noted before it is disabled, so the return can restore it.
        _isClickable = ClickButton->Interactable();
        ClickButton->SetInteractable(false);
    }
}

void UICoinComponent::ResetParent() {
    auto* original = _originalParent.Get();
    if (!original) {
        // Its screen closed while the counter was lent out: it goes too,
        // rather than staying on the borrower's screen.
        engine::Object::Destroy(GetGameObject());
        return;
    }
    _newParent = original;
    if (ClickButton) ClickButton->SetInteractable(_isClickable);
    // Has to be read before SetParent, after which the parent is the original one in any case.
    const bool lent = GetTransform()->Parent() != original;
    GetTransform()->SetParent(original, true);
    if (lent) GetTransform()->SetSiblingIndex(_siblingIndex);
}

void UICoinComponent::SetMaxCoinNumber(int num) {
    _maxCoinNumber = num;
    _maxCoinNumberText = engine::Format("{0}+", num);
}

void UICoinComponent::SetCoinNumber(int num) {
    _coinNumber = num;
    SetCoinText(num);
}

void UICoinComponent::SetCoinText(int number) {
    if (!CoinText) return;
    // A negative maximum means no limit. With 999, the number 999 is shown as it is and 1000
    // becomes "999+".
    if (_maxCoinNumber >= 0 && _maxCoinNumber < number) {
        CoinText->SetText(_maxCoinNumberText);
    } else {
        CoinText->SetText(std::to_string(number));
    }
}

void UICoinComponent::AddCoin(int count) {
    if (PlayAnimation && Animation) {
        Animation->SetEnabled(true);
        Animation->Play(AnimationName, 0, 0.0f);
    }
    // The count is the total since the stored number, not a step: from 100, AddCoin(5) and then
    // AddCoin(10) show 105 and 110.
    _currentNumber = _coinNumber + count;
    SetCoinText(_currentNumber);
}

void UICoinComponent::ApplyCurrentCoinNumber() { _coinNumber = _currentNumber; }

engine::Vector2 UICoinComponent::GetCoinScreenPosition() const {
    if (!CoinImageTrans) return {};
    auto* ui = UI::UIManager::Instance();
    return engine::RectTransformUtility::WorldToScreenPoint(ui ? ui->UICamera() : nullptr, CoinImageTrans->Position());
}

engine::Vector2 UICoinComponent::GetCoinSize() const {
    if (!CoinImageTrans) return {};
    auto r = CoinImageTrans->GetRect();
    return {r.width, r.height};
}
