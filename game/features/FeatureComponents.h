#pragma once

// Registers the features' views and widgets under their class names, so view
// templates can carry them, and the windows that lower layers open by class
// name. The game's root calls it once; calling it again changes nothing.
void RegisterFeatureComponents();
