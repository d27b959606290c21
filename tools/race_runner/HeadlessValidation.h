#pragma once

#include "bx/race/RaceValidationMode.h"
#include "platform/arbor/app/ArkApplication.h"
#include "platform/arbor/network/Network.h"
#include "platform/arbor/network/Session.h"

#include <chrono>
#include <memory>

class RunnerTrack;

// The validation mode run without a window against a game server: the
// application it is current in, its own network and session, the mode
// with the developer switch on and the loaded track laid out for the
// mode's race type. The caller drives the frames.
class HeadlessValidation : public Wm3::ArkApplication
{
public:
    // The server at acHost:iPort, acPath; the rides of the tournament, or
    // of the track's qualifying ranking for -1. The track must outlive the
    // object.
    HeadlessValidation(RunnerTrack& rkTrack, const char* acHost, int iPort, const char* acPath, int iTournamentId);
    ~HeadlessValidation() override;

    void NotifyShutdown(int) override {}

    // Logs in and asks for the first ride.
    void Start(const RaceValidationMode::Login& rkLogin);

    // One frame: the server's answers are handed on, then the mode is
    // updated with the wall time since the last frame. While the mode waits
    // for the server, the frame first waits up to 10 ms for an answer.
    void RunFrame();

    RaceValidationMode& GetMode() { return *m_pkMode; }

private:
    Wm3::Network m_kNetwork;
    Wm3::Session m_kSession;
    std::unique_ptr<RaceValidationMode> m_pkMode;
    std::chrono::steady_clock::time_point m_kLastFrame;
};
