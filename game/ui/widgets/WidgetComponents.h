#pragma once

// Registers the shared widgets, skinned images, coin counters, the coin
// flight view and the card view under their class names, so view templates
// can carry them. Safe to call more than once.
void RegisterWidgetComponents();
