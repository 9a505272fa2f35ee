#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/features/guide/LiftedRect.h"

namespace engine {
class Button;
class RectTransform;
class Transform;
}  // namespace engine

// Lifts a real button of the screen above the guide's shade: pressing it
// does its own job and advances the guide. The button goes back exactly
// where it was when its step ends, however it ends: pressed, skipped, or its
// window closed with the guide or the screen.
class GuideButtonCtrl : public engine::Component {
public:
    static constexpr bool kRequiresRectTransform = true;

    std::string ButtonPath;  // under the UI root
    engine::RectTransform* _btnParent = nullptr;
    bool _isInLevel = true;
    engine::Vector3 _currentPos{-427, -781, 0};
    engine::Vector3 _currentPosNor{-375.76f, -679.76f, 0};

    // Puts the button back where it came from, then advances the guide.
    void Close();
    engine::Button* LiftedButton() const { return _btn.Get(); }

protected:
    void Start() override;
    void OnDisable() override { PutBack(); }
    void OnDestroy() override { PutBack(); }

private:
    void PutBack();

    engine::Ref<engine::Button> _btn;
    LiftedRect _place;
    std::vector<engine::Ref<engine::Component>> _contentSizeFitters;
    std::vector<engine::Ref<engine::Component>> _lgs;
    engine::EventHandle _clickHandle = 0;
};
