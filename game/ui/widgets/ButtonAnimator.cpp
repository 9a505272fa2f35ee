/*
 * Adds a press and a release animation and a click sound to the base button's handling. While the
 * button is not interactable none of them plays, and a missing animator is logged once in Awake
 * and then skipped.
 */
#include "game/ui/widgets/ButtonAnimator.h"

#include "engine/core/Debug.h"
#include "game/ui/audio/AudioManager.h"

void ButtonAnimator::Awake() {
    engine::Button::Awake();
    _animator = GetComponent<engine::Animator>();
    if (!_animator) engine::Debug::LogError("Animator component is missing on the button.");
}

void ButtonAnimator::OnPointerDown(engine::PointerEventData& data) {
    engine::Button::OnPointerDown(data);
    if (IsInteractable() && _animator) _animator->Play(_pressAnimationTrigger);
}

void ButtonAnimator::OnPointerUp(engine::PointerEventData& data) {
    engine::Button::OnPointerUp(data);
    if (IsInteractable() && _animator) _animator->Play(_upliftAnimationTrigger);
}

void ButtonAnimator::OnPointerClick(engine::PointerEventData& data) {
    if (!IsInteractable()) return;
    // Comes before the base handler, so the sound is requested before it runs.
    AudioManager::Instance().PlaySound("se_button_click", true);
    engine::Button::OnPointerClick(data);
}
