/*
 * Turns a bike's speed into a whole display value and writes it with the race time into a HUD
 * dialog.
 */
#include "bx/race/RaceHud.h"

#include "base/core/FloatToInt.h"
#include "bx/race/RaceBike.h"
#include "bx/race/RaceTimeText.h"
#include "platform/arbor/gui/GuiDialog.h"

int RaceHud::SpeedValue(const RaceBike& rkBike)
{
    const float fSpeed = static_cast<float>(rkBike.GetSpeed() / 100000.0);
    return FloatToInt(fSpeed * 300.0f);
}

void RaceHud::WriteTimeAndSpeed(Wm3::GuiDialog* pkHud, int iTime, const RaceBike* pkBike)
{
    if (!pkHud)
        return;
    pkHud->SetText("time", FormatRaceTime(iTime, 3));
    // Without a bike the previous speed text stays.
    if (pkBike)
        pkHud->SetText("kmh", SpeedValue(*pkBike), "");
}
