#pragma once

// Connects the lower game layers to what implements their interfaces above
// them (records to the analytics reporter and the daily tasks, level play
// to the tutorial and the activities, the app shell to the player's
// location and the experiment groups). The start scene calls it once; a
// second call changes nothing.
void WireGame();
