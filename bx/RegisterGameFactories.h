#pragma once

// Enters the stream factories of everything the game loads: scenes (the
// kit's scene and animation classes), track soups ("Collision.PolySoup"), the physics cameras, sounds and
// rides ("Wm3.RaceData", "Wm3.PlayerData", "Wm3.KeyEventStream"). The game
// program calls it at its start, before any stream is loaded; calling it
// again changes nothing.
void RegisterGameFactories();
