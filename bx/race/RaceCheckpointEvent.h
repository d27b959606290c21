#pragma once

#include "platform/arbor/event/Event.h"

class RaceBike;

// Posted by the race step when a bike passes a checkpoint. Never streamed.
class RaceCheckpointEvent : public Wm3::Event
{
public:
    static const Wm3::Rtti TYPE;

    // iCheckpoint counts from 0; the bike is not owned.
    RaceCheckpointEvent(int iCheckpoint, RaceBike* pkBike);

    const Wm3::Rtti& GetType() const override;

    int GetCheckpoint() const { return m_iCheckpoint; }
    RaceBike* GetBike() const { return m_pkBike; }

private:
    int m_iCheckpoint;
    RaceBike* m_pkBike;
};
