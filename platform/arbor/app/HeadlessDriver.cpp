/*
 * Runs the main loop by a frame count instead of a window. ReadOptions turns the command line into
 * Options; for each frame Run then posts the scripted keys, waits for a pending network answer and
 * calls RunFrame, with the time taken from the FrameClock alone.
 */
#include "platform/arbor/app/HeadlessDriver.h"

#include "base/log/Log.h"
#include "base/options/Command.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/app/FrameClock.h"
#include "platform/arbor/app/EngineOptions.h"
#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/event/KeyEvent.h"
#include "platform/arbor/network/Network.h"

namespace Wm3 {

bool HeadlessDriver::ReadOptions(Command& rkCommand, Options& rkOptions)
{
    rkOptions = Options();
    if (!ReadCountOption(rkCommand, "headless", rkOptions.Frames))
        return false;
    // Without -headless the count keeps its default of 0, so this is false, yet the options below
    // are still read.
    rkOptions.Enabled = rkOptions.Frames > 0;
    if (!ReadSecondsOption(rkCommand, "frametime", MAX_FRAME_TIME, rkOptions.FrameTime) ||
        !InputScript::ReadOption(rkCommand, rkOptions.Script))
    {
        // Back to the defaults, so that a failure leaves no half-read options.
        rkOptions = Options();
        return false;
    }
    return true;
}

HeadlessDriver::HeadlessDriver(const Options& rkOptions) : m_kOptions(rkOptions)
{
}

void HeadlessDriver::WaitForAnswers(ArkSystem& rkSystem)
{
    Network* pkNetwork = rkSystem.GetNetwork();
    if (pkNetwork && pkNetwork->GetPendingQuantity() > 0)
        pkNetwork->WaitForAnswer(pkNetwork->GetTimeout() + ANSWER_GRACE_MS);
}

void HeadlessDriver::Run(ArkSystem& rkSystem)
{
    LogInfo("headless: running %d frames of %g s", m_kOptions.Frames, m_kOptions.FrameTime);
    FrameClock kClock(m_kOptions.FrameTime);
    while (kClock.GetFrames() < m_kOptions.Frames && !rkSystem.IsShutdownRequested())
    {
        // Script frames count from 1: on the first pass the clock holds 0 and frame 1's actions
        // are fetched. They are posted before RunFrame so that its heart beat finds the keys
        // already changed.
        for (const InputScript::Action& rkAction : m_kOptions.Script.GetActions(kClock.GetFrames() + 1))
        {
            if (rkAction.What == InputScript::SCREENSHOT)
            {
                LogWarning("headless: no screenshot %s without a window", rkAction.File.c_str());
                continue;
            }
            const int iKeyCode = GetEngineKeyCode(0, rkAction.Scancode);
            if (iKeyCode != KEY_NONE)
                rkSystem.PostEvent(KeyEvent(0, iKeyCode, 0, rkAction.What == InputScript::RELEASE));
        }
        WaitForAnswers(rkSystem);
        rkSystem.RunFrame(kClock.Advance());
    }
    LogInfo("headless: ran %lld frames, application time %.6f s", static_cast<long long>(kClock.GetFrames()),
            kClock.GetTime());
}

}  // namespace Wm3
