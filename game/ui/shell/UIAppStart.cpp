#include "game/app/UIAppStart.h"

void UIAppStart::Close() {
    if (UIRoot) engine::Object::Destroy(UIRoot.Get());
    UIRoot = {};
}
