#pragma once

// Registers the skinned image and the card view under their class names, so
// view templates can carry them. The game's root calls it once; calling it
// again changes nothing.
void RegisterPictureComponents();
