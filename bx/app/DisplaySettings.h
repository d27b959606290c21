#pragma once

#include "platform/arbor/config/SystemConfigBase.h"
#include "platform/arbor/display/BufferParams.h"
#include "platform/arbor/display/DisplayMode.h"

// The display the game asks for, from the options the settings window stored
// in the system configuration:
// - "resolution" as "<width> x <height>": split at 'x' (empty parts
//   dropped), each part read as a decimal number after leading blanks up to
//   its first non-digit; anything but two parts, or a width or height that
//   is not above 0, gives 640 by 480;
// - "colordepth": 16 when not set; colour format 1 for 16 bits, else 3;
// - "fullscreen": full screen only for the exact text "on";
// - "refresh": 60 Hz when not set.
void ChooseDisplaySettings(const Wm3::SystemConfigBase& rkConfig, Wm3::DisplayMode& rkMode,
                           Wm3::BufferParams& rkParams);
