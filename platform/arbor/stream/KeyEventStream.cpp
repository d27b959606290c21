/*
 * Holds a recording of key events and state snapshots, both sorted by step, and saves and loads
 * it. A recorder fills it through Push and PushState; a replay takes events with ReadEvent, which
 * moves a cursor forward, and looks snapshots up with ReadState, which does not. The searches rely
 * on the sorting, so Load refuses data that breaks it. Save, Load and GetDiskUsed describe one
 * layout and must be changed together.
 */
#include "platform/arbor/stream/KeyEventStream.h"

#include <algorithm>
#include <cstring>

namespace Wm3 {

namespace {

// Snapshot bytes travel as 4-byte words, the last one padded with zero bytes.
int WordQuantity(size_t uiBytes)
{
    // Rounds up: 5 bytes need 2 words, 4 need 1 and 0 need none.
    return static_cast<int>((uiBytes + 3) / 4);
}

}  // namespace

const Rtti KeyEventStream::TYPE("Wm3.KeyEventStream", &Object::TYPE);

Object* KeyEventStream::Factory(Stream& rkStream)
{
    KeyEventStream* pkObject = new KeyEventStream;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

void KeyEventStream::RegisterFactory()
{
    Object::AddFactory(TYPE.GetName(), Factory);
}

const Rtti& KeyEventStream::GetType() const
{
    return TYPE;
}

// Events may arrive out of step order. A new one goes behind those of its own step, so keys within
// a step keep the order they were pushed in: with steps 3, 5, 5, 8, another 5 lands at index 3.
void KeyEventStream::Push(int iStep, int iKey, bool bPressed)
{
    const auto kAt = std::upper_bound(m_kEvents.begin(), m_kEvents.end(), iStep,
                                      [](int iValue, const RecordedKey& rkEvent) { return iValue < rkEvent.Step; });
    // Taken before the insertion, which invalidates kAt. An event landing exactly at the cursor
    // has not been passed and is the next one looked at.
    const size_t uiAt = static_cast<size_t>(kAt - m_kEvents.begin());
    m_kEvents.insert(kAt, RecordedKey{iStep, iKey, bPressed});
    // An event filed in front of the cursor is one the replay has passed.
    if (uiAt < m_uiCursor)
        ++m_uiCursor;
}

// Meant to be called for one step until it returns false, with steps that do not go back. Given
// events at 3, 5 and 5, asking for 5 skips the first, returns the other two in turn, then gives
// false. Skipped events are not offered again, and on false the output arguments are untouched.
bool KeyEventStream::ReadEvent(int iStep, int& riKey, bool& rbPressed)
{
    while (m_uiCursor < m_kEvents.size() && m_kEvents[m_uiCursor].Step < iStep)
        ++m_uiCursor;
    if (m_uiCursor == m_kEvents.size() || m_kEvents[m_uiCursor].Step != iStep)
        return false;
    riKey = m_kEvents[m_uiCursor].Key;
    rbPressed = m_kEvents[m_uiCursor].Pressed;
    ++m_uiCursor;
    return true;
}

void KeyEventStream::PushState(int iStep, const TArray<unsigned char>& rkBytes)
{
    // Finds the step's own snapshot if there is one, which is then replaced, so each step has at
    // most one.
    const auto kAt = std::lower_bound(m_kStates.begin(), m_kStates.end(), iStep,
                                      [](const Snapshot& rkState, int iValue) { return rkState.Step < iValue; });
    std::vector<unsigned char> kBytes(rkBytes.GetArray(), rkBytes.GetArray() + rkBytes.GetQuantity());
    if (kAt != m_kStates.end() && kAt->Step == iStep)
        kAt->Bytes = std::move(kBytes);
    else
        m_kStates.insert(kAt, Snapshot{iStep, std::move(kBytes)});
}

void KeyEventStream::ReadState(int iStep, TArray<unsigned char>& rkBytes) const
{
    // Emptied first, so a step without a snapshot gives an empty array, just as a stored empty
    // snapshot does.
    rkBytes.SetMaxQuantity(0, false);
    const auto kAt = std::lower_bound(m_kStates.begin(), m_kStates.end(), iStep,
                                      [](const Snapshot& rkState, int iValue) { return rkState.Step < iValue; });
    if (kAt == m_kStates.end() || kAt->Step != iStep)
        return;
    rkBytes.SetMaxQuantity(static_cast<int>(kAt->Bytes.size()), false);
    for (const unsigned char ucByte : kAt->Bytes)
        rkBytes.Append(ucByte);
}

bool KeyEventStream::operator==(const KeyEventStream& rkOther) const
{
    // The replay cursor is left out: a recording equals its copy however far either has been
    // played.
    return m_kEvents == rkOther.m_kEvents && m_kStates == rkOther.m_kStates;
}

void KeyEventStream::Load(Stream& rkStream, Stream::Link* pkLink)
{
    Object::Load(rkStream, pkLink);

    int iEventQuantity = 0;
    // An event takes 9 bytes on disk: step and key at 4 each and 1 for the pressed flag.
    if (!rkStream.ReadQuantity(iEventQuantity, 9))
        return;
    m_kEvents.resize(static_cast<size_t>(iEventQuantity));
    for (size_t i = 0; i < m_kEvents.size(); ++i)
    {
        RecordedKey& rkEvent = m_kEvents[i];
        rkStream.Read(rkEvent.Step);
        rkStream.Read(rkEvent.Key);
        rkStream.Read(rkEvent.Pressed);
        // Equal steps are allowed here, since several keys can change in one step.
        if (i > 0 && rkEvent.Step < m_kEvents[i - 1].Step)
        {
            rkStream.Fail("key event %zu is for step %d, after one for step %d", i, rkEvent.Step,
                          m_kEvents[i - 1].Step);
            return;
        }
    }

    int iStateQuantity = 0;
    // The smallest snapshot is 8 bytes, its step and byte count with no content.
    if (!rkStream.ReadQuantity(iStateQuantity, 8))
        return;
    m_kStates.resize(static_cast<size_t>(iStateQuantity));
    for (size_t i = 0; i < m_kStates.size(); ++i)
    {
        Snapshot& rkState = m_kStates[i];
        int iByteQuantity = 0;
        rkStream.Read(rkState.Step);
        if (!rkStream.ReadQuantity(iByteQuantity, 1))
            return;
        // Stricter than for events: a repeated step is refused too, as PushState never produces
        // one.
        if (i > 0 && rkState.Step <= m_kStates[i - 1].Step)
        {
            rkStream.Fail("snapshot %zu is for step %d, after one for step %d", i, rkState.Step,
                          m_kStates[i - 1].Step);
            return;
        }
        const int iWords = WordQuantity(static_cast<size_t>(iByteQuantity));
        // The padded size is checked before memory is set aside for it, because it can exceed the
        // byte count: 5 bytes occupy 8 in the stream.
        if (!rkStream.CheckQuantity(iWords, 4))
            return;
        std::vector<unsigned int> kWords(static_cast<size_t>(iWords));
        if (!rkStream.Read(iWords, kWords.data()))
            return;
        // Sized to whole words for the copy and the padding check, then cut back to the true
        // length at the end.
        rkState.Bytes.resize(static_cast<size_t>(iWords) * 4);
        if (iWords > 0)
            std::memcpy(rkState.Bytes.data(), kWords.data(), rkState.Bytes.size());
        // One layout per content: the padding must be zero.
        if (std::any_of(rkState.Bytes.begin() + iByteQuantity, rkState.Bytes.end(),
                        [](unsigned char ucByte) { return ucByte != 0; }))
        {
            rkStream.Fail("snapshot %zu has padding bytes that are not zero", i);
            return;
        }
        rkState.Bytes.resize(static_cast<size_t>(iByteQuantity));
    }
}

void KeyEventStream::Save(Stream& rkStream) const
{
    Object::Save(rkStream);

    rkStream.Write(static_cast<unsigned int>(m_kEvents.size()));
    for (const RecordedKey& rkEvent : m_kEvents)
    {
        rkStream.Write(rkEvent.Step);
        rkStream.Write(rkEvent.Key);
        rkStream.Write(rkEvent.Pressed);
    }

    rkStream.Write(static_cast<unsigned int>(m_kStates.size()));
    for (const Snapshot& rkState : m_kStates)
    {
        rkStream.Write(rkState.Step);
        rkStream.Write(static_cast<unsigned int>(rkState.Bytes.size()));
        // The words start as zero so that the unused end of the last one passes Load's padding
        // check.
        std::vector<unsigned int> kWords(static_cast<size_t>(WordQuantity(rkState.Bytes.size())), 0u);
        if (!rkState.Bytes.empty())
            std::memcpy(kWords.data(), rkState.Bytes.data(), rkState.Bytes.size());
        rkStream.Write(static_cast<int>(kWords.size()), kWords.data());
    }
}

int KeyEventStream::GetMemoryUsed() const
{
    // Counts reserved capacity, not just the elements in use. The base part is taken off because
    // Object::GetMemoryUsed is added below.
    size_t uiBytes = sizeof(KeyEventStream) - sizeof(Object) + m_kEvents.capacity() * sizeof(RecordedKey) +
                     m_kStates.capacity() * sizeof(Snapshot);
    for (const Snapshot& rkState : m_kStates)
        uiBytes += rkState.Bytes.capacity();
    return Object::GetMemoryUsed() + static_cast<int>(uiBytes);
}

int KeyEventStream::GetDiskUsed() const
{
    // Must match what Save writes: two 4-byte counts, the events, then each snapshot's header and
    // padded words. Two events and one snapshot of 5 bytes give 4 + 18 + 4 + 8 + 8 = 42, besides
    // the base class's share.
    size_t uiBytes = 4 + 9 * m_kEvents.size() + 4;
    for (const Snapshot& rkState : m_kStates)
        uiBytes += 8 + 4 * static_cast<size_t>(WordQuantity(rkState.Bytes.size()));
    return Object::GetDiskUsed() + static_cast<int>(uiBytes);
}

}  // namespace Wm3
