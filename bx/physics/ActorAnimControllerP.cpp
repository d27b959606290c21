/*
 * Starts and stops the rider's fall animations through the rider's mixer and remembers which one
 * runs, so that at most one started here is current.
 */
#include "bx/physics/ActorAnimControllerP.h"

#include "bx/physics/RiderP.h"

const Wm3::Rtti ActorAnimControllerP::TYPE("ActorAnimControllerP", &Wm3::Controller::TYPE);

ActorAnimControllerP::ActorAnimControllerP() : m_pkRider(nullptr), m_fLastTime(0.0f), m_iCurrent(-1)
{
}

ActorAnimControllerP::~ActorAnimControllerP() = default;

const Wm3::Rtti& ActorAnimControllerP::GetType() const
{
    return TYPE;
}

void ActorAnimControllerP::StartAnimation(int i, bool bLoop)
{
    Wm3::Mixer* pkMixer = m_pkRider ? m_pkRider->GetSkeletonMixer() : nullptr;
    if (!pkMixer)
        return;
    StopAnimation();
    // The mixer's own index is kept, not i, because StopAnimation hands it straight to the mixer.
    const int iMixerIndex = m_pkRider->GetFallAnimationIndex(i);
    // StopAnimation has already set m_iCurrent to -1, so a start that the mixer refuses leaves no
    // animation recorded.
    if (pkMixer->StartAnimation(iMixerIndex, bLoop, 1.0f, 0.0f, 1.0f, 0.0f))
        m_iCurrent = iMixerIndex;
}

void ActorAnimControllerP::StopAnimation()
{
    Wm3::Mixer* pkMixer = m_pkRider ? m_pkRider->GetSkeletonMixer() : nullptr;
    if (pkMixer && m_iCurrent >= 0)
        pkMixer->StopAnimation(m_iCurrent);
    m_iCurrent = -1;
}

bool ActorAnimControllerP::Update(double dAppTime)
{
    const bool bApplies = Wm3::Controller::Update(dAppTime);
    if (bApplies)
        m_fLastTime = static_cast<float>(dAppTime);
    return bApplies;
}
