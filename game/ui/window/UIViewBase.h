#pragma once
#include "engine/scene/Component.h"

namespace UI {

// Base of every view component. Its hooks are the engine's component hooks,
// in this order of slots: Awake (created), Start, OnDestroy, OnEnable,
// OnDisable; all empty here.
class UIViewBase : public engine::Component {};

}  // namespace UI
