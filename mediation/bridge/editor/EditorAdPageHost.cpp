/*
 * Forwards page windows to whichever host is installed, and does nothing while there is none.
 */
#include "mediation/bridge/editor/EditorAdPageHost.h"

namespace Tarnwick::Plugins2::Editor {
namespace {

// Built on first use, so Install works even during static initialisation.
EditorAdPageHost::Host& Installed() {
    static EditorAdPageHost::Host host;
    return host;
}

}  // namespace

void EditorAdPageHost::Install(Host host) { Installed() = std::move(host); }

EditorAdPageHost::Handle EditorAdPageHost::Show(const std::shared_ptr<Pryglass::Box::IDebugPanel>& panel) {
    const auto& host = Installed();
    // Returning 0 lets callers store the result unchecked, since Close ignores 0.
    if (!host.show || !panel) return 0;
    return host.show(panel);
}

void EditorAdPageHost::Close(Handle handle) {
    const auto& host = Installed();
    if (handle != 0 && host.close) host.close(handle);
}

}  // namespace Tarnwick::Plugins2::Editor
