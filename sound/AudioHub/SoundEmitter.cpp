/*
 * Plays sounds at random intervals from the sound nodes below the object it controls. Update only
 * records the application time; RenderUpdate then checks distance and time, gathers the nodes,
 * picks one and sets the next time. Update must therefore run first for the time to be current.
 * The clock values and the node list are working state and are not stored.
 */
#include "sound/AudioHub/SoundEmitter.h"

#include "base/core/FloatToInt.h"
#include "platform/wm3/scene/Camera.h"
#include "platform/wm3/scene/Node.h"
#include "sound/AudioHub/SoundRandom.h"

#include <algorithm>

namespace Sound {

const Wm3::Rtti SoundEmitter::TYPE("Sound.SoundEmitter", &Wm3::Controller::TYPE);

Wm3::Object* SoundEmitter::Factory(Wm3::Stream& rkStream)
{
    SoundEmitter* pkObject = new SoundEmitter;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

// The first sound can come no earlier than application time 1.0, whatever the intervals are.
SoundEmitter::SoundEmitter()
    : m_fMinInterval(1.0f), m_fMaxInterval(1.0f), m_bOverlap(true), m_bUseDistance(false), m_fMaxDistance(0.0f),
      m_bSearchFree(true), m_dNow(0.0), m_dNextTime(1.0), m_kSoundNodes(1, 1)
{
}

const Wm3::Rtti& SoundEmitter::GetType() const
{
    return TYPE;
}

Wm3::Object* SoundEmitter::GetObjectByName(const Wm3::String& rkName)
{
    return Wm3::Controller::GetObjectByName(rkName);
}

void SoundEmitter::GetAllObjectsByName(const Wm3::String& rkName, Wm3::TArray<Wm3::Object*>& rkObjects)
{
    Wm3::Controller::GetAllObjectsByName(rkName, rkObjects);
}

Wm3::Object* SoundEmitter::GetObjectByID(unsigned int uiID)
{
    return Wm3::Controller::GetObjectByID(uiID);
}

void SoundEmitter::Load(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink)
{
    Wm3::Controller::Load(rkStream, pkLink);
    rkStream.Read(m_fMinInterval);
    rkStream.Read(m_fMaxInterval);
    rkStream.Read(m_bOverlap);
    rkStream.Read(m_bUseDistance);
    rkStream.Read(m_fMaxDistance);
}

void SoundEmitter::Save(Wm3::Stream& rkStream) const
{
    Wm3::Controller::Save(rkStream);
    rkStream.Write(m_fMinInterval);
    rkStream.Write(m_fMaxInterval);
    rkStream.Write(m_bOverlap);
    rkStream.Write(m_bUseDistance);
    rkStream.Write(m_fMaxDistance);
}

std::unique_ptr<Wm3::StringTree> SoundEmitter::SaveStrings() const
{
    auto pkTree = std::make_unique<Wm3::StringTree>(1, 0);
    pkTree->SetString(0, GetTypeAndName());
    return pkTree;
}

int SoundEmitter::GetMemoryUsed() const
{
    return Wm3::Controller::GetMemoryUsed() + static_cast<int>(sizeof(SoundEmitter) - sizeof(Wm3::Controller));
}

int SoundEmitter::GetDiskUsed() const
{
    // Three floats and two bools: 12 + 2 = 14.
    return Wm3::Controller::GetDiskUsed() + 14;
}

bool SoundEmitter::Update(double dAppTime)
{
    if (!Wm3::Controller::Update(dAppTime))
        return false;
    // When the base refuses the update, the old time stays and RenderUpdate goes on using it.
    m_dNow = dAppTime;
    return true;
}

void SoundEmitter::FindSoundNodes(Wm3::Spatial* pkSpatial, Wm3::TArray<SoundNode*>& rkNodes)
{
    if (!pkSpatial)
        return;
    // The match is exact: children of a type derived from Node are not searched. Nodes are
    // appended depth first, in child order.
    if (pkSpatial->IsExactly(Wm3::Node::TYPE))
    {
        Wm3::Node* pkNode = static_cast<Wm3::Node*>(pkSpatial);
        for (int i = 0; i < pkNode->GetQuantity(); ++i)
            FindSoundNodes(pkNode->GetChild(i), rkNodes);
    }
    else if (pkSpatial->IsExactly(SoundNode::TYPE))
    {
        rkNodes.Append(static_cast<SoundNode*>(pkSpatial));
    }
}

bool SoundEmitter::RenderUpdate(Wm3::Camera* pkCamera)
{
    // The result tells only whether the controller ran; true is also returned when nothing is
    // played.
    if (!Wm3::Controller::RenderUpdate(pkCamera))
        return false;
    Wm3::Object* pkObject = GetObject();
    if (!pkObject || !pkObject->IsDerived(Wm3::Spatial::TYPE))
        return true;
    Wm3::Spatial* pkSpatial = static_cast<Wm3::Spatial*>(pkObject);
    if (m_bUseDistance)
    {
        // Without a camera nothing is near.
        if (!pkCamera)
            return true;
        const float fDistance = (pkCamera->GetWorldLocation() - pkSpatial->World.GetTranslate()).Length();
        // A distance equal to the maximum is already too far, and so is one that is not a number,
        // because the comparison is then false.
        if (!(m_fMaxDistance > fDistance))
            return true;
    }
    if (m_dNextTime > m_dNow)
        return true;

    // The list is rebuilt on each pass that gets this far, so nodes attached or detached since the
    // last one are taken into account.
    m_kSoundNodes.RemoveAll();
    FindSoundNodes(pkSpatial, m_kSoundNodes);
    const int iQuantity = m_kSoundNodes.GetQuantity();
    // The pick lies in 0 .. n - 1 for a draw in 0 .. 1.
    int iPick = std::clamp(FloatToInt((iQuantity - 0.01) * static_cast<float>(SoundRandom::NextUnit())), 0,
                           std::max(0, iQuantity - 1));

    if (!m_bOverlap)
    {
        for (int i = 0; i < iQuantity; ++i)
        {
            Channel3d* pkChannel = m_kSoundNodes[i]->GetChannel();
            // The next time is not moved here, so the emitter tries again on the following pass
            // and can play once the others have stopped.
            if (pkChannel && pkChannel->GetState() == Channel::StatePlaying)
                return true;
        }
    }
    if (m_bSearchFree && iQuantity > 1)
    {
        // From the pick round the list to the first channel not playing;
        // when all play, on to the next one with a channel after n steps.
        int iSteps = 0;
        for (;;)
        {
            Channel3d* pkChannel = m_kSoundNodes[iPick]->GetChannel();
            if (pkChannel && (!pkChannel->IsPlaying() || iSteps >= iQuantity))
                break;
            // After n steps the walk is back at its first pick and ends there even without a
            // channel: for 3 nodes and pick 2 it visits 2, 0, 1, 2. This is why the channel is
            // tested again before Play.
            if (!pkChannel && iSteps >= iQuantity)
                break;
            iPick = (iPick + 1) % iQuantity;
            ++iSteps;
        }
    }
    if (iQuantity < 2)
        return true;
    if (Channel3d* pkChannel = m_kSoundNodes[iPick]->GetChannel())
        pkChannel->Play();
    // With now 10, intervals 2 to 5 and a draw of 0.5 the next time is 10 + 2 + 1.5 = 13.5. It
    // moves on even if the picked node had no channel.
    m_dNextTime = m_dNow + m_fMinInterval + (m_fMaxInterval - m_fMinInterval) * SoundRandom::NextUnit();
    return true;
}

}  // namespace Sound
