/*
 * Keeps the playback settings of one sound and carries them to and from a Wm3 stream. Load and
 * Save handle the same ten values in the same order, since the reads shown here go by position
 * alone, and GetDiskUsed must agree with them on the size. The setters store what they are given
 * and raise the changed mark, which is how new settings come to the renderer's notice. The name
 * and ID lookups, linking and registration go on to Wm3::Object.
 */
#include "sound/AudioHub/Source.h"

#include "platform/wm3/math/Math.h"

namespace Sound {

namespace {

const float kFullAngle = static_cast<float>(2.0 * Wm3::Mathd::PI);

}  // namespace

const Wm3::Rtti Source::TYPE("Sound.Source", &Wm3::Object::TYPE);

// The link is made from the new object before Load runs, because Load hands it on to the base
// class.
Wm3::Object* Source::Factory(Wm3::Stream& rkStream)
{
    Source* pkObject = new Source;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

// A source built here mutes at max, while one that has been through Load does not. Both start with
// an inside angle of a full circle.
Source::Source()
    : m_fVolume(1.0f), m_fMinDistance(1.0f), m_fMaxDistance(10.0f), m_fInsideAngle(kFullAngle),
      m_fOutsideAngle(kFullAngle), m_fOutsideVolume(0.0f), m_b3dMode(false), m_bMuteMax(true), m_iOverride(0),
      m_iMaxPlaybacks(DEFAULT_MAX_PLAYBACKS), m_bChanged(true), m_fLengthTime(0.0f)
{
}

Source::~Source() = default;

const Wm3::Rtti& Source::GetType() const
{
    return TYPE;
}

Wm3::Object* Source::GetObjectByName(const Wm3::String& rkName)
{
    return Wm3::Object::GetObjectByName(rkName);
}

void Source::GetAllObjectsByName(const Wm3::String& rkName, Wm3::TArray<Wm3::Object*>& rkObjects)
{
    Wm3::Object::GetAllObjectsByName(rkName, rkObjects);
}

Wm3::Object* Source::GetObjectByID(unsigned int uiID)
{
    return Wm3::Object::GetObjectByID(uiID);
}

void Source::Load(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink)
{
    // The base class reads its own part first, as Save writes it first. A field added here needs
    // the same place in Save.
    Wm3::Object::Load(rkStream, pkLink);
    rkStream.Read(m_fMinDistance);
    rkStream.Read(m_fMaxDistance);
    rkStream.Read(m_fInsideAngle);
    rkStream.Read(m_fOutsideAngle);
    rkStream.Read(m_fOutsideVolume);
    rkStream.Read(m_fVolume);
    rkStream.Read(m_b3dMode);
    rkStream.Read(m_bMuteMax);
    rkStream.Read(m_iOverride);
    rkStream.Read(m_iMaxPlaybacks);
    // Only 0 is replaced by the default; a stored 8 stays 8.
    if (m_iMaxPlaybacks == 0)
        m_iMaxPlaybacks = DEFAULT_MAX_PLAYBACKS;
    // The stored values still had to be read to keep the stream in step. Saving a loaded source
    // writes these fixed values unless a setter changed them since.
    m_bMuteMax = false;
    m_fInsideAngle = 2.0f * Wm3::Mathf::PI;
    m_bChanged = true;
}

void Source::Link(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink)
{
    Wm3::Object::Link(rkStream, pkLink);
}

bool Source::Register(Wm3::Stream& rkStream, const Wm3::Object* pkParent, const char* acName) const
{
    // The name is passed on only for an object without a parent; a child is registered with a null
    // name.
    return Wm3::Object::Register(rkStream, pkParent, pkParent ? nullptr : acName);
}

void Source::Save(Wm3::Stream& rkStream) const
{
    Wm3::Object::Save(rkStream);
    rkStream.Write(m_fMinDistance);
    rkStream.Write(m_fMaxDistance);
    rkStream.Write(m_fInsideAngle);
    rkStream.Write(m_fOutsideAngle);
    rkStream.Write(m_fOutsideVolume);
    rkStream.Write(m_fVolume);
    rkStream.Write(m_b3dMode);
    rkStream.Write(m_bMuteMax);
    rkStream.Write(m_iOverride);
    rkStream.Write(m_iMaxPlaybacks);
}

std::unique_ptr<Wm3::StringTree> Source::SaveStrings() const
{
    return std::make_unique<Wm3::StringTree>(1, 1);
}

int Source::GetMemoryUsed() const
{
    // The base class counts its own bytes, so only what Source adds to it is counted here.
    return Wm3::Object::GetMemoryUsed() + static_cast<int>(sizeof(Source) - sizeof(Wm3::Object));
}

int Source::GetDiskUsed() const
{
    // Six floats of 4 bytes, two bools of 1 and two ints of 4 give 24 + 2 + 8 = 34. The changed
    // mark and the length time are not saved.
    return Wm3::Object::GetDiskUsed() + 34;
}

void Source::Release() {}

// Angles are in radians, like the default of 2 pi.
void Source::Set3dParams(float fMinDistance, float fMaxDistance, float fInsideAngle, float fOutsideAngle,
                         float fOutsideVolume)
{
    m_fMinDistance = fMinDistance;
    m_fMaxDistance = fMaxDistance;
    m_fInsideAngle = fInsideAngle;
    m_fOutsideAngle = fOutsideAngle;
    m_fOutsideVolume = fOutsideVolume;
    m_bChanged = true;
}

void Source::Get3dParams(float& rfMinDistance, float& rfMaxDistance, float& rfInsideAngle, float& rfOutsideAngle,
                         float& rfOutsideVolume) const
{
    rfMinDistance = m_fMinDistance;
    rfMaxDistance = m_fMaxDistance;
    rfInsideAngle = m_fInsideAngle;
    rfOutsideAngle = m_fOutsideAngle;
    rfOutsideVolume = m_fOutsideVolume;
}

void Source::Set3dMode(bool b3dMode)
{
    m_b3dMode = b3dMode;
    m_bChanged = true;
}

void Source::SetMuteMax(bool bMuteMax)
{
    m_bMuteMax = bMuteMax;
    m_bChanged = true;
}

void Source::SetOverride(int iOverride)
{
    m_iOverride = iOverride;
    m_bChanged = true;
}

// A 0 is stored as it is; only Load turns it into the default.
void Source::SetMaxPlaybacks(int iMaxPlaybacks)
{
    m_iMaxPlaybacks = iMaxPlaybacks;
    m_bChanged = true;
}

void Source::SetVolume(float fVolume)
{
    m_fVolume = fVolume;
    m_bChanged = true;
}

}  // namespace Sound
