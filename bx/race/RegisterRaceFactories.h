#pragma once

// Enters the stream factories of the ride classes: "Wm3.RaceData",
// "Wm3.PlayerData" and "Wm3.KeyEventStream". Call it before the first ride
// text is decoded or a record copied; harmless to call again.
void RegisterRaceFactories();
