#pragma once

#include <vector>

#include "base/core/TArray.h"
#include "platform/wm3/object/Object.h"

namespace Wm3 {

// The recorded input of one ride: key events by physics step, and byte
// snapshots of the bike's state at some steps for the replay check.
//
// Events are kept in step order (events of one step in the order they were
// pushed); a replay reads them through a read cursor that only moves forward.
// Snapshots are kept by step, at most one per step. The cursor is not
// streamed, so a copy (Object::Copy) reads from the start. Layout and load
// checks: docs/ride-records.md.
class KeyEventStream : public Object
{
public:
    static const Rtti TYPE;
    static Object* Factory(Stream& rkStream);

    // Enters the factory of "Wm3.KeyEventStream"; harmless to call again.
    static void RegisterFactory();

    KeyEventStream() = default;
    // Copy through Object::Copy, which gives the copy a fresh cursor.
    KeyEventStream(const KeyEventStream&) = delete;
    KeyEventStream& operator=(const KeyEventStream&) = delete;

    const Rtti& GetType() const override;

    // Records a key change taking effect at iStep. A step below the last one
    // recorded goes in behind the events already recorded for that step.
    void Push(int iStep, int iKey, bool bPressed);

    // Hands out the next event recorded for exactly iStep and answers true,
    // or answers false when none is left. Events of earlier steps that were
    // never read are passed over; asking for a step the cursor has passed
    // answers false.
    bool ReadEvent(int iStep, int& riKey, bool& rbPressed);

    // Stores the snapshot for iStep, replacing one stored for it before.
    void PushState(int iStep, const TArray<unsigned char>& rkBytes);

    // Fills rkBytes with the snapshot stored for exactly iStep, or empties it
    // when there is none. Does not touch the event cursor.
    void ReadState(int iStep, TArray<unsigned char>& rkBytes) const;

    int GetEventQuantity() const { return static_cast<int>(m_kEvents.size()); }
    int GetStateQuantity() const { return static_cast<int>(m_kStates.size()); }

    // Same events and snapshots (names and cursors are not compared).
    bool operator==(const KeyEventStream& rkOther) const;

    void Load(Stream& rkStream, Stream::Link* pkLink) override;
    void Save(Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

private:
    struct RecordedKey
    {
        int Step;
        int Key;
        bool Pressed;
        bool operator==(const RecordedKey&) const = default;
    };

    struct Snapshot
    {
        int Step;
        std::vector<unsigned char> Bytes;
        bool operator==(const Snapshot&) const = default;
    };

    std::vector<RecordedKey> m_kEvents;
    std::vector<Snapshot> m_kStates;
    // Index of the next event ReadEvent may hand out.
    size_t m_uiCursor = 0;
};

}  // namespace Wm3
