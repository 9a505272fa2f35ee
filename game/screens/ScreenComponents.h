#pragma once

// Registers the screens' views and widgets under their class names, so view
// templates can carry them. The game's root calls it once; calling it again
// changes nothing.
void RegisterScreenComponents();
