#pragma once

// Registers the UI framework's components under their class names, so view
// templates can carry them. Safe to call more than once.
void RegisterAppComponents();
