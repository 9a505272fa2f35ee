#pragma once
#include <string_view>

#include "engine/anim/Animator.h"

// A state's clip length in seconds, without playing it; 0 for an unknown state.
inline float StateLength(const engine::Animator& animator, std::string_view state) {
    const auto* controller = animator.Controller();
    if (!controller) return 0.0f;
    for (const auto& layer : controller->layers) {
        for (const auto& s : layer.states) {
            if (s.name == state) return s.clip ? s.clip->Length() : 0.0f;
        }
    }
    return 0.0f;
}
