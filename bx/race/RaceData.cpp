/*
 * Streams a ride record together with the player and key events it links to. For writing, Register
 * enters the objects and Save writes the fields; for reading, Factory builds an empty record, Load
 * reads the fields in Save's order and Link turns the noted links into pointers. A change to the
 * streamed fields must be made in Load, Save and GetDiskUsed alike.
 */
#include "bx/race/RaceData.h"

const Wm3::Rtti RaceData::TYPE("Wm3.RaceData", &Wm3::Object::TYPE);

Wm3::Object* RaceData::Factory(Wm3::Stream& rkStream)
{
    RaceData* pkObject = new RaceData;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

RaceData::RaceData(PlayerData* pkPlayer, int iTrackID, int iRaceType, int iCredit, bool bBeginner)
    : m_spkPlayer(pkPlayer), m_iTrackID(iTrackID), m_iRaceType(iRaceType),
      m_spkKeyEvents(new Wm3::KeyEventStream), m_iCredit(iCredit), m_bBeginner(bBeginner)
{
}

const Wm3::Rtti& RaceData::GetType() const
{
    return TYPE;
}

void RaceData::Load(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink)
{
    Object::Load(rkStream, pkLink);
    rkStream.ReadLink<PlayerData>(pkLink);
    rkStream.Read(m_iTrackID);
    rkStream.Read(m_iRaceType);
    rkStream.ReadLink<Wm3::KeyEventStream>(pkLink);
    rkStream.Read(m_iCredit);
    rkStream.Read(m_bBeginner);
    rkStream.Read(m_iState);
    rkStream.Read(m_iDistance);
    rkStream.Read(m_iTime);

    int iQuantity = 0;
    rkStream.Read(iQuantity);
    if (iQuantity < 0)
        iQuantity = 0;
    // Tested before memory is reserved for the times; on refusal a new record keeps an empty list
    // and its maximum speed stays unread.
    if (!rkStream.CheckQuantity(iQuantity, 4))
        return;
    m_kCheckpointTimes.SetMaxQuantity(iQuantity, false);
    for (int i = 0; i < iQuantity; ++i)
    {
        int iTime = 0;
        rkStream.Read(iTime);
        m_kCheckpointTimes.Append(iTime);
    }
    rkStream.Read(m_iMaxSpeed);
}

void RaceData::Link(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink)
{
    // ResolveLink gets no field name, so this order must match the ReadLink calls in Load: player,
    // then key events.
    rkStream.ResolveLink(pkLink, m_spkPlayer);
    rkStream.ResolveLink(pkLink, m_spkKeyEvents);
    Object::Link(rkStream, pkLink);
}

bool RaceData::Register(Wm3::Stream& rkStream, const Wm3::Object* pkParent, const char* acName) const
{
    // A record already entered stops here, so its links are not walked again.
    if (!Object::Register(rkStream, pkParent, acName))
        return false;
    if (m_spkPlayer)
        m_spkPlayer->Register(rkStream, this);
    if (m_spkKeyEvents)
        m_spkKeyEvents->Register(rkStream, this);
    return true;
}

void RaceData::Save(Wm3::Stream& rkStream) const
{
    Object::Save(rkStream);
    // Written even when null, because Load reads both links unconditionally.
    rkStream.Write(static_cast<const Wm3::Object*>(m_spkPlayer));
    rkStream.Write(m_iTrackID);
    rkStream.Write(m_iRaceType);
    rkStream.Write(static_cast<const Wm3::Object*>(m_spkKeyEvents));
    rkStream.Write(m_iCredit);
    rkStream.Write(m_bBeginner);
    rkStream.Write(m_iState);
    rkStream.Write(m_iDistance);
    rkStream.Write(m_iTime);
    rkStream.Write(m_kCheckpointTimes.GetQuantity());
    rkStream.Write(m_kCheckpointTimes.GetQuantity(), m_kCheckpointTimes.GetArray());
    rkStream.Write(m_iMaxSpeed);
}

int RaceData::GetMemoryUsed() const
{
    return Object::GetMemoryUsed() + static_cast<int>(sizeof(RaceData) - sizeof(Wm3::Object)) +
           4 * m_kCheckpointTimes.GetQuantity();
}

int RaceData::GetDiskUsed() const
{
    // Ten 4-byte values (two links, seven numbers and the checkpoint count) and the 1-byte flag
    // make 41; three checkpoint times add 12, giving 53.
    return Object::GetDiskUsed() + 41 + 4 * m_kCheckpointTimes.GetQuantity();
}
