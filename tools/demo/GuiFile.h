#pragma once

#include <string>

class DemoFiles;

// gui/gui.xml: every dialog and HUD the game opens, laid out for a
// 1280 x 720 screen (dialogs are centred, so larger screens show them as
// well), and the GUI's font copied from the system's fonts.
bool AddGuiFiles(DemoFiles& rkFiles);

// The gui.xml text alone.
std::string MakeGuiXml();
