#pragma once

class RaceBike;

namespace Wm3 {
class GuiDialog;
}

// The texts of the "Player" HUD that every race state writes alike.
class RaceHud
{
public:
    // The speed shown for the bike: |main body velocity| x 1000 truncated,
    // / 100000 in single precision, x 300 truncated: about three times the
    // speed in units per second, cut to whole numbers twice.
    static int SpeedValue(const RaceBike& rkBike);

    // "time" as a race time with 3 decimals and "kmh" as the bike's speed
    // value (nothing for a null HUD; no speed without a bike).
    static void WriteTimeAndSpeed(Wm3::GuiDialog* pkHud, int iTime, const RaceBike* pkBike);
};
