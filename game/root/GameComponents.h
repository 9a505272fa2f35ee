#pragma once

// Registers every component and window class of the game's layers, each
// layer's once, so view templates can carry them. The start scene calls it
// before anything is instantiated; calling it again changes nothing.
void RegisterGameComponents();
