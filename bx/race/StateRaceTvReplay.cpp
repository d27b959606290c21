/*
 * Adapts the shared replay to the TV batch by changing its camera and ending the job when the
 * first bike stops.
 */
#include "bx/race/StateRaceTvReplay.h"

#include "bx/race/RaceStoppedEvent.h"
#include "bx/race/RaceTvMode.h"

const Wm3::Rtti StateRaceTvReplay::TYPE("StateRaceTvReplay", &StateRaceReplay::TYPE);

StateRaceTvReplay::StateRaceTvReplay(RaceTvMode* pkMode) : StateRaceReplay(pkMode), m_pkTvMode(pkMode)
{
}

const Wm3::Rtti& StateRaceTvReplay::GetType() const
{
    return TYPE;
}

void StateRaceTvReplay::NotifyActivation(Wm3::ModeState* pkPrevious)
{
    // Has to run first: it creates the bike that GetBike returns and sets the replay camera, which
    // the TV camera then replaces.
    StateRaceReplay::NotifyActivation(pkPrevious);
    if (GetBike())
        m_pkTvMode->SetCamera(RaceMode::CAMERA_TV, GetBike());
}

void StateRaceTvReplay::HandleEvent(const Wm3::Event& rkEvent)
{
    if (rkEvent.IsDerived(RaceStoppedEvent::TYPE))
    {
        if (static_cast<const RaceStoppedEvent&>(rkEvent).GetBike() == GetBike())
            m_pkTvMode->NextJob();
        return;
    }
    StateRaceReplay::HandleEvent(rkEvent);
}
