/*
 * Stores the checkpoint number and the bike pointer unchanged and gives the event its own run-time
 * type.
 */
#include "bx/race/RaceCheckpointEvent.h"

const Wm3::Rtti RaceCheckpointEvent::TYPE("Wm3.RaceCheckpointEvent", &Wm3::Event::TYPE);

RaceCheckpointEvent::RaceCheckpointEvent(int iCheckpoint, RaceBike* pkBike)
    : m_iCheckpoint(iCheckpoint), m_pkBike(pkBike)
{
}

const Wm3::Rtti& RaceCheckpointEvent::GetType() const
{
    return TYPE;
}
