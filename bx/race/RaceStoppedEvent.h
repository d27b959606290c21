#pragma once

#include "bx/race/RaceData.h"
#include "platform/arbor/event/Event.h"
#include "platform/wm3/object/Pointer.h"

class RaceBike;

// Posted by the race step when a bike finishes or its replay stops. Holds a
// counted reference to the bike's own record, so the record outlives the bike
// while the event waits in the queue. Never streamed.
class RaceStoppedEvent : public Wm3::Event
{
public:
    static const Wm3::Rtti TYPE;

    // The bike is not owned.
    RaceStoppedEvent(RaceBike* pkBike, RaceData* pkRaceData);

    const Wm3::Rtti& GetType() const override;

    RaceBike* GetBike() const { return m_pkBike; }
    RaceData* GetRaceData() const { return m_spkRaceData; }

private:
    RaceBike* m_pkBike;
    Wm3::Pointer<RaceData> m_spkRaceData;
};
