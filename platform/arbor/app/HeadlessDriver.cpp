#include "platform/arbor/app/HeadlessDriver.h"

#include "base/log/Log.h"
#include "base/options/Command.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/app/FrameClock.h"
#include "platform/arbor/xml/XmlNumbers.h"

#include <cstring>

namespace Wm3 {

namespace {

// True when the command line holds the option "-" + acName.
bool IsGiven(const Command& rkCommand, const char* acName)
{
    for (int i = 1; i < rkCommand.GetQuantity(); ++i)
    {
        const char* acToken = rkCommand.GetToken(i);
        if (acToken[0] == '-' && std::strcmp(acToken + 1, acName) == 0)
            return true;
    }
    return false;
}

}  // namespace

bool HeadlessDriver::ReadOptions(Command& rkCommand, Options& rkOptions)
{
    rkOptions = Options();
    if (IsGiven(rkCommand, "headless"))
    {
        if (rkCommand.Integer("headless", rkOptions.Frames) <= 0 || rkOptions.Frames < 1)
        {
            LogError("-headless needs a number of frames of 1 or more");
            return false;
        }
        rkOptions.Enabled = true;
    }
    if (IsGiven(rkCommand, "frametime"))
    {
        char* acText = nullptr;
        const bool bGiven = rkCommand.String("frametime", acText) > 0;
        double dFrameTime = 0.0;
        const bool bRead = bGiven && ParseFiniteDouble(acText, dFrameTime);
        delete[] acText;
        if (!bRead || !(dFrameTime > 0.0) || dFrameTime > MAX_FRAME_TIME)
        {
            LogError("-frametime needs a number of seconds above 0 and at most %g", MAX_FRAME_TIME);
            return false;
        }
        rkOptions.FrameTime = dFrameTime;
    }
    return true;
}

HeadlessDriver::HeadlessDriver(const Options& rkOptions) : m_kOptions(rkOptions)
{
}

void HeadlessDriver::Run(ArkSystem& rkSystem)
{
    LogInfo("headless: running %d frames of %g s", m_kOptions.Frames, m_kOptions.FrameTime);
    FrameClock kClock(m_kOptions.FrameTime);
    while (kClock.GetFrames() < m_kOptions.Frames && !rkSystem.IsShutdownRequested())
        rkSystem.RunFrame(kClock.Advance());
    LogInfo("headless: ran %lld frames, application time %.6f s", static_cast<long long>(kClock.GetFrames()),
            kClock.GetTime());
}

}  // namespace Wm3
