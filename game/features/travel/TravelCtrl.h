#pragma once
#include <optional>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/assets/AssetHandle.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class RectTransform;
class Text;
class ViewTemplate;
}

// The travel widget: the lap ring, the point count, the bag and the
// place's skin picture behind them; a tap tells how travel points come.
class TravelCtrl : public engine::Component {
public:
    std::string _parentName;
    engine::Image* _Plan = nullptr;
    engine::RectTransform* _SkinParent = nullptr;
    engine::Text* _Travel = nullptr;
    engine::Text* _TitleTxt = nullptr;
    engine::GameObject* _BagObj = nullptr;

    // Sets the ring at once (and the colours) for a duration of 0 or less
    // and returns nothing; else fills it from `startValue` and returns the tween.
    std::optional<engine::Tween> Play(float startValue, float endValue, float duration);
    void PlayTravelPoints(int startValue, int endValue, float duration);
    void SetTravelPoints(int value);
    void ShowOrHideBag(bool isActive);
    void ShowToast();
    void ShowOrChangeSkin();

    engine::GameObject* CurrentSkinObj() const { return _currentSkinObj; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    using Handle = engine::AssetHandle<std::shared_ptr<engine::ViewTemplate>>;
    engine::Task<std::shared_ptr<engine::ViewTemplate>> GetSkinPrefab();
    void SetColors();

    std::optional<engine::Tween> _fillAni;
    std::optional<engine::Tween> _pointsAni;
    engine::GameObject* _currentSkinObj = nullptr;
    engine::Animator* _animation = nullptr;
    Handle _handle;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
