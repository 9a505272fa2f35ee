/*
 * Names windows: it stores the given name on the container object too, and derives the class name
 * that view windows use to build their template address.
 */
#include "game/ui/window/UIWindow.h"

#include <typeinfo>

namespace UI {

void UIWindow::SetWindowObjectAndName(engine::GameObject* obj, std::string name) {
    _windowObject = obj;
    _windowRoot = obj ? obj->GetRectTransform() : nullptr;
    _windowName = std::move(name);
    if (obj) obj->SetName(_windowName);
}

// typeid on *this gives the most derived class, so a base method sees the concrete window's name.
std::string UIWindow::FullClassName() const { return engine::detail::Demangle(typeid(*this).name()); }

std::string UIWindow::ClassName() const {
    std::string full = FullClassName();
    // Template arguments may hold "::" too; the own name follows the last
    // separator outside angle brackets.
    int depth = 0;
    // "UI::UIHome" sets start to 4 and yields "UIHome"; "A::B<C::D>" stops at start 3 and yields
    // "B<C::D>".
    std::size_t start = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}

}  // namespace UI
