#pragma once

// Registers the window framework's components (the UI manager and the
// screen adapters) under their class names, so view templates can carry
// them. The game's root calls it once; calling it again changes nothing.
void RegisterWindowComponents();
