#pragma once

#include "base/core/TArray.h"
#include "bx/race/PlayerData.h"
#include "platform/arbor/stream/KeyEventStream.h"
#include "platform/wm3/object/Object.h"
#include "platform/wm3/object/Pointer.h"

// One ride: who rode, on which track and in which race type, the recorded
// input with its replay-check snapshots, the credit that seeds the bike's
// noise, the beginner flag and the outcome. Streamed as "Wm3.RaceData"; the
// race step fills it in step by step. Its stream record is part of the ride
// text (RaceDataText.h): the field order below is that record's order.
class RaceData : public Wm3::Object
{
public:
    static const Wm3::Rtti TYPE;
    static Wm3::Object* Factory(Wm3::Stream& rkStream);

    // Values of m_iRaceType.
    enum RaceType
    {
        Training = 0,
        Qualifying = 1,
        Tournament = 2
    };

    // Values of m_iState; no code writes any other.
    enum RaceDataState
    {
        Finished = 0,  // finish line reached
        Stopped = 2,   // replay ended or diverged
        Running = 3
    };

    // For the stream factory: no player, no key events; Load fills the rest.
    RaceData() = default;
    // A new ride: running, time, distance and maximum speed 0, no checkpoint
    // times, and a new empty key-event stream of its own.
    RaceData(PlayerData* pkPlayer, int iTrackID, int iRaceType, int iCredit, bool bBeginner);

    const Wm3::Rtti& GetType() const override;

    // Load refuses a checkpoint count beyond the record's bytes and takes a
    // negative one as 0. Register enters the player and then the key events.
    void Load(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink) override;
    void Link(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink) override;
    bool Register(Wm3::Stream& rkStream, const Wm3::Object* pkParent = nullptr,
                  const char* acName = nullptr) const override;
    void Save(Wm3::Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    // The base's figure + 41 + 4 per checkpoint time.
    int GetDiskUsed() const override;

    Wm3::Pointer<PlayerData> m_spkPlayer;  // may be null
    int m_iTrackID = 0;                     // the track's id in AppConfig.xml
    int m_iRaceType = Training;
    Wm3::Pointer<Wm3::KeyEventStream> m_spkKeyEvents;  // may be null in a loaded record
    int m_iCredit = 0;
    bool m_bBeginner = false;
    int m_iState = Running;
    int m_iDistance = 0;                 // whole units, truncated
    int m_iTime = 0;                     // milliseconds, truncated
    Wm3::TArray<int> m_kCheckpointTimes;  // milliseconds, in passing order; the last is the finish
    int m_iMaxSpeed = 0;                 // thousandths of a unit per second, truncated
};
