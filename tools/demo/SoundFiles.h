#pragma once

#include "tools/demo/DemoFiles.h"

// The sounds the game plays by name, synthesised: the button click
// "sounds/schaltclick.wav", the race music "sounds/tastes_like_burning_60.ogg"
// and the menu music "sounds/low_down_60_loop.ogg" (both loop seamlessly:
// whole bars, every note ending within them).
bool AddSoundFiles(DemoFiles& rkFiles);
