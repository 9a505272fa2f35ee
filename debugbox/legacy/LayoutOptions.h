#pragma once
#include "debugbox/DebugGui.h"

namespace Pryglass::Box {

// The layout options the immediate-mode box's windows share.
struct LayoutOptions {
    // The face of the box's windows, and of the buttons below them.
    static constexpr engine::Color Glass{0.16f, 0.27f, 0.22f, 1.0f};

    static GuiOptions ExpandWidth() {
        GuiOptions o;
        o.expandWidth = true;
        return o;
    }
    static GuiOptions ExpandHeight() {
        GuiOptions o;
        o.expandHeight = true;
        return o;
    }
    static GuiOptions MenuBarHeight() {
        GuiOptions o;
        o.height = 24;
        return o;
    }
    static GuiOptions Height20() {
        GuiOptions o;
        o.height = 20;
        return o;
    }
};

}  // namespace Pryglass::Box
