#pragma once

// Registers the board, the prompt area and the twister tip view under their
// class names, so view templates can carry them. The game's root calls it
// once; calling it again changes nothing.
void RegisterPuzzleComponents();
