/*
 * Carries a stopped bike and its record: the bike as a plain pointer, the record through a counted
 * one.
 */
#include "bx/race/RaceStoppedEvent.h"

const Wm3::Rtti RaceStoppedEvent::TYPE("Wm3.RaceStoppedEvent", &Wm3::Event::TYPE);

RaceStoppedEvent::RaceStoppedEvent(RaceBike* pkBike, RaceData* pkRaceData)
    : m_pkBike(pkBike), m_spkRaceData(pkRaceData)
{
}

const Wm3::Rtti& RaceStoppedEvent::GetType() const
{
    return TYPE;
}
