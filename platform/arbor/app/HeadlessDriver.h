#pragma once

#include "platform/arbor/app/InputScript.h"

namespace Wm3 {

class ArkSystem;
class Command;

// The display back end without a window, for tests and operators: the main
// loop runs a given number of frames at a fixed frame time, as fast as the
// frames can be computed. A frame waits for an answer of the game server
// while a request is under way (at most the network's time-out), so that an
// answer comes in the frame after its request and a scripted run goes the
// same way each time. Command-line options:
//   -headless <frames>       run headless for that many frames (1 or more)
//   -frametime <seconds>     the fixed frame time, a decimal number above 0
//                            and at most MAX_FRAME_TIME (default 1/60)
//   -inputscript <file>      keys pressed and released at given frames
//                            (InputScript.h), for the headless and the
//                            window driver
class HeadlessDriver
{
public:
    static constexpr double DEFAULT_FRAME_TIME = 1.0 / 60.0;
    static constexpr double MAX_FRAME_TIME = 60.0;

    // What the options ask for.
    struct Options
    {
        bool Enabled = false;
        int Frames = 0;
        double FrameTime = DEFAULT_FRAME_TIME;
        InputScript Script;
    };

    // Reads the options into rkOptions. False, with an error line, when
    // one is given with a value outside its range or none at all.
    static bool ReadOptions(Command& rkCommand, Options& rkOptions);

    explicit HeadlessDriver(const Options& rkOptions);

    // Runs the main loop on rkSystem: the frames one after the other
    // (ArkSystem::RunFrame with the frame clock's time), fewer when a
    // shutdown is requested. Logs the frames run and the time reached.
    void Run(ArkSystem& rkSystem);

private:
    // Beyond the network's own time-out, for the worker to report it.
    static constexpr int ANSWER_GRACE_MS = 1000;

    static void WaitForAnswers(ArkSystem& rkSystem);

    Options m_kOptions;
};

}  // namespace Wm3
