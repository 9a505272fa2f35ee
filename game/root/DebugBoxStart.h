#pragma once

// The debug box runs (its "Shrink" button, the options panel) only while the
// app is a debug or sandbox build, following each switch of the build mode.
// Called once when the start scene is built.
void StartDebugBox();
void StopDebugBox();  // tests
