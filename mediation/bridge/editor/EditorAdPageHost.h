#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "debugbox/IDebugPanel.h"

namespace Tarnwick::Plugins2::Editor {

// Where the in-game test ads show on screen. The game's root installs the
// debug box's immediate-mode host; without one the pages still play their
// callbacks on time, only nothing is drawn. Main thread.
class EditorAdPageHost {
public:
    // A shown page; 0 is none.
    using Handle = std::uint64_t;
    struct Host {
        std::function<Handle(const std::shared_ptr<Pryglass::Box::IDebugPanel>&)> show;
        std::function<void(Handle)> close;
    };

    static void Install(Host host);
    // The immediate-mode box's host, in a window of its own per page, while
    // the box runs.
    static void InstallLegacyBox();

    // The page shown in a window of the host; 0 when there is none. The
    // window draws the page while the caller keeps it.
    static Handle Show(const std::shared_ptr<Pryglass::Box::IDebugPanel>& panel);
    // Closes that window, when it is still open.
    static void Close(Handle handle);
};

}  // namespace Tarnwick::Plugins2::Editor
