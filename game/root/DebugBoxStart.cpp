/*
 * Starts or stops the debug box to match the build mode, once at the call and again on each change
 * of mode. The stored handle doubles as the "already following" flag, so a second start does
 * nothing until a stop has cleared it.
 */
#include "game/root/DebugBoxStart.h"

#include "core/environment/AppRuntime.h"
#include "debugbox/DebugBox.h"
#include "mediation/bridge/editor/EditorAdPageHost.h"

namespace {

using Plinthar::GameServices::AppRuntime;
using Plinthar::GameServices::Environment;

engine::EventHandle modeHandle = 0;

void Follow(Environment mode) {
    if (mode == Environment::Production) {
        Pryglass::DebugBox::Stop();
    } else if (Pryglass::DebugBox::LegacyPreferred()) {
        Pryglass::DebugBox::RunLegacy();
    } else {
        Pryglass::DebugBox::Run();
    }
}

}  // namespace

void StartDebugBox() {
    if (modeHandle) return;
    // The mediation's in-game test ads show in the immediate-mode box.
    Tarnwick::Plugins2::Editor::EditorAdPageHost::InstallLegacyBox();
    // The mode in force is applied here, as the handler below runs only when the event is raised.
    Follow(AppRuntime::Current());
    modeHandle = AppRuntime::OnChangedEvent().Add([](Environment, Environment now) { Follow(now); });
}

void StopDebugBox() {
    if (modeHandle) AppRuntime::OnChangedEvent().Remove(modeHandle);
    modeHandle = 0;
    Pryglass::DebugBox::Stop();
}
