#pragma once

// Registers the app shell's own views (the toast, the loading view) under
// their class names, so view templates can carry them. The game's root
// calls it once; calling it again changes nothing.
void RegisterShellComponents();
