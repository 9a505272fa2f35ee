#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"  // before Selectable.h, which needs it
#include "engine/ui/Selectable.h"

// A button that plays "Press" and "Uplift" on its animator and clicks with a
// sound.
class ButtonAnimator : public engine::Button {
public:
    std::string _pressAnimationTrigger = "Press";
    std::string _upliftAnimationTrigger = "Uplift";

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;

protected:
    void Awake() override;

private:
    engine::Animator* _animator = nullptr;
};
