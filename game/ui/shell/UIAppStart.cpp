/*
 * Tears down the start screen; clearing the reference makes a repeated Close harmless.
 */
#include "game/ui/shell/UIAppStart.h"

void UIAppStart::Close() {
    if (UIRoot) engine::Object::Destroy(UIRoot.Get());
    UIRoot = {};
}
