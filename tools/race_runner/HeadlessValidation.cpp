/*
 * Drives the race validation mode from a plain loop instead of a window. The constructor lays out
 * the track and makes the mode current, Start logs in, and each RunFrame passes network answers on
 * before it updates the mode.
 */
#include "tools/race_runner/HeadlessValidation.h"

#include "bx/race/RegisterRaceFactories.h"
#include "bx/race/StateRaceSetChecked.h"
#include "bx/race/StateRaceGetGames.h"
#include "tools/race_runner/RunnerTrack.h"

#include <thread>

HeadlessValidation::HeadlessValidation(RunnerTrack& rkTrack, const char* acHost, int iPort, const char* acPath,
                                       int iTournamentId)
    : m_kSession(&m_kNetwork), m_pkMode(std::make_unique<RaceValidationMode>(m_kSession, iTournamentId)),
      m_kLastFrame(std::chrono::steady_clock::now())
{
    RegisterRaceFactories();
    m_kNetwork.SetServer(acHost, iPort, acPath);
    m_pkMode->SetDeveloper(true);
    m_pkMode->SetTrackLayout(rkTrack.GetId(), m_pkMode->GetValidationRaceType(), &rkTrack.GetTrack().GetWorld(),
                             &rkTrack.GetTrack().GetCurve(), rkTrack.GetCheckpoints(), rkTrack.GetStartPosition(),
                             &rkTrack.GetArea());
    SetMode(m_pkMode.get());
}

HeadlessValidation::~HeadlessValidation()
{
    // Detached here because the mode is a member and is destroyed before the base class is.
    SetMode(nullptr);
}

void HeadlessValidation::Start(const RaceValidationMode::Login& rkLogin)
{
    m_pkMode->StartRace(rkLogin);
}

void HeadlessValidation::RunFrame()
{
    const Wm3::ModeState* pkState = m_pkMode->GetState();
    // The two server states pause up to 10 ms so that the caller's loop does not spin; in other
    // states the frame runs at once.
    const bool bAsking = pkState && pkState->IsDerived(StateRaceGetGames::TYPE);
    if (bAsking && static_cast<const StateRaceGetGames*>(pkState)->IsWaiting())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    else if (bAsking || (pkState && pkState->IsDerived(StateRaceSetChecked::TYPE)))
        m_kNetwork.WaitForAnswer(10);
    m_kNetwork.Update(this);
    // Read after the wait, so the time spent waiting counts in this frame's time. The first frame
    // counts from construction.
    const auto kNow = std::chrono::steady_clock::now();
    const double dFrameTime = std::chrono::duration<double>(kNow - m_kLastFrame).count();
    m_kLastFrame = kNow;
    m_pkMode->Update(dFrameTime);
}
