/*
 * Holds the listener's placement and factors, with one changed flag for each of the two sets.
 * Update and SetFactors store new values and raise their own flag; the values wait here until the
 * renderer reads them and calls ClearChanges. Both flags are part of the stream record along with
 * the values, and Load and Save must keep the same field order.
 */
#include "sound/AudioHub/Listener.h"

namespace Sound {

const Wm3::Rtti Listener::TYPE("Sound.Listener", &Wm3::Object::TYPE);

Wm3::Object* Listener::Factory(Wm3::Stream& rkStream)
{
    Listener* pkObject = new Listener;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

// Both flags start true, so the default values count as changes not yet sent.
Listener::Listener()
    : m_bFactorsChanged(true), m_bPositionChanged(true), m_fDistanceFactor(1.0f), m_fRolloffFactor(1.0f),
      m_fDopplerFactor(1.0f), m_kPosition(0.0f, 0.0f, 0.0f), m_kOrientation(Wm3::Matrix3<float>::IDENTITY),
      m_kVelocity(0.0f, 0.0f, 0.0f)
{
}

const Wm3::Rtti& Listener::GetType() const
{
    return TYPE;
}

Wm3::Object* Listener::GetObjectByName(const Wm3::String& rkName)
{
    return Wm3::Object::GetObjectByName(rkName);
}

void Listener::GetAllObjectsByName(const Wm3::String& rkName, Wm3::TArray<Wm3::Object*>& rkObjects)
{
    Wm3::Object::GetAllObjectsByName(rkName, rkObjects);
}

Wm3::Object* Listener::GetObjectByID(unsigned int uiID)
{
    return Wm3::Object::GetObjectByID(uiID);
}

void Listener::Load(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink)
{
    Wm3::Object::Load(rkStream, pkLink);
    // The stored flags replace the true values set by the constructor.
    rkStream.Read(m_bFactorsChanged);
    rkStream.Read(m_bPositionChanged);
    rkStream.Read(m_fDistanceFactor);
    rkStream.Read(m_fRolloffFactor);
    rkStream.Read(m_fDopplerFactor);
    rkStream.Read(m_kPosition);
    rkStream.Read(m_kOrientation);
    rkStream.Read(m_kVelocity);
}

void Listener::Save(Wm3::Stream& rkStream) const
{
    Wm3::Object::Save(rkStream);
    rkStream.Write(m_bFactorsChanged);
    rkStream.Write(m_bPositionChanged);
    rkStream.Write(m_fDistanceFactor);
    rkStream.Write(m_fRolloffFactor);
    rkStream.Write(m_fDopplerFactor);
    rkStream.Write(m_kPosition);
    rkStream.Write(m_kOrientation);
    rkStream.Write(m_kVelocity);
}

std::unique_ptr<Wm3::StringTree> Listener::SaveStrings() const
{
    auto pkTree = std::make_unique<Wm3::StringTree>(1, 1);
    pkTree->SetString(0, GetTypeAndName());
    pkTree->SetChild(0, Wm3::Object::SaveStrings());
    return pkTree;
}

int Listener::GetMemoryUsed() const
{
    return Wm3::Object::GetMemoryUsed() + static_cast<int>(sizeof(Listener) - sizeof(Wm3::Object));
}

int Listener::GetDiskUsed() const
{
    // Two bools, three floats, two vectors and a matrix: 2 + 12 + 12 + 36 + 12 = 74.
    return Wm3::Object::GetDiskUsed() + 74;
}

void Listener::Update(const Wm3::Vector3<float>& rkPosition, const Wm3::Matrix3<float>& rkOrientation,
                      const Wm3::Vector3<float>& rkVelocity)
{
    m_kPosition = rkPosition;
    m_kOrientation = rkOrientation;
    m_kVelocity = rkVelocity;
    // The flag is raised without comparing old and new values, so an update with the same
    // placement also counts as a change.
    m_bPositionChanged = true;
}

void Listener::SetFactors(float fDistance, float fRolloff, float fDoppler)
{
    m_fDistanceFactor = fDistance;
    m_fRolloffFactor = fRolloff;
    m_fDopplerFactor = fDoppler;
    // Only the factors are marked; a pending or cleared position flag stays as it is.
    m_bFactorsChanged = true;
}

}  // namespace Sound
