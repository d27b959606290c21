#pragma once

#include "tools/demo/DemoFiles.h"

// The pictures the game shows by name, drawn here: the settings window's
// "textures/launcher.jpg", the splash pictures "gui/splash1.jpg" and
// "gui/splash2.jpg", the loading screen "gui/loadingscreen.jpg", the
// menu background "gui/gui_menuimage.jpg" (mountain landscapes), the soft
// spot "textures/alphaspot.png" (white, its alpha falling from the middle to
// the rim) and the ad boards "textures/ads/ad<id>.png".
bool AddPictureFiles(DemoFiles& rkFiles);
