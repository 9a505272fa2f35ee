#pragma once
#include "engine/scene/Ref.h"
#include <map>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

// A coin counter that screens carry, found by its unique name; coins of a
// reward fly to it (UICoinEffect) while it counts up.
class UICoinComponent : public engine::Component {
public:
    static constexpr bool kRequiresRectTransform = true;

    std::string UniqueName;
    bool PlayAnimation = false;
    engine::Animator* Animation = nullptr;
    std::string AnimationName;
    engine::Text* CoinText = nullptr;
    engine::RectTransform* CoinImageTrans = nullptr;
    engine::Button* ClickButton = nullptr;

    // The counter registered under the name, or none.
    static UICoinComponent* GetCoinDisplay(const std::string& coinComponentName);

    void ChangeParent(engine::Transform* parent);
    void ResetParent();
    void SetMaxCoinNumber(int num);
    void SetCoinNumber(int num);
    void SetCoinText(int number);
    // Shows the committed number plus `count`, the running total of a flight.
    void AddCoin(int count);
    void ApplyCurrentCoinNumber();
    engine::Vector2 GetCoinScreenPosition() const;
    engine::Vector2 GetCoinSize() const;

    int CoinNumber() const { return _coinNumber; }
    int CurrentNumber() const { return _currentNumber; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static std::unique_ptr<std::map<std::string, UICoinComponent*>> _coinDisplay;

    // Weak: the screen that owns the counter may close while it is lent out.
    engine::Ref<engine::Transform> _originalParent;
    engine::Transform* _newParent = nullptr;
    int _siblingIndex = 0;  // among the original parent's children
    engine::RectTransform* _rectTransform = nullptr;
    int _coinNumber = 0;
    int _currentNumber = 0;
    bool _isClickable = true;
    int _maxCoinNumber = 99999;
    std::string _maxCoinNumberText = "99999+";
};
