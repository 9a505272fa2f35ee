#pragma once

// Registers the shared widgets (buttons, texts, gradients, the arc list and
// its badge photos, delays) under their class names, so view templates can
// carry them. The game's root calls it once; calling it again changes
// nothing.
void RegisterWidgetComponents();
