#pragma once

// The debug box runs (its "Shrink" button and the pages behind it) only while
// the app is a debug or sandbox build, following each switch of the build mode.
// Called once when the start scene is built.
void StartDebugBox();
void StopDebugBox();  // tests
