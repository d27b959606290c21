#pragma once

#include "platform/wm3/object/Controller.h"

class RiderP;

// Plays the rider's fall animations on the crash rider model's skeleton: it
// sits in the skeleton's controller list and starts and stops animations
// through the rider's mixer. Not streamed.
class ActorAnimControllerP : public Wm3::Controller
{
public:
    static const Wm3::Rtti TYPE;

    ActorAnimControllerP();
    ~ActorAnimControllerP() override;

    const Wm3::Rtti& GetType() const override;

    void SetRider(RiderP* pkRider) { m_pkRider = pkRider; }
    RiderP* GetRider() const { return m_pkRider; }

    // Fall animation i (0 falling, 1 landed) of the rider: the current one
    // stops and this one starts with weight 1, offset 0 and speed 1, looped
    // with bLoop. Nothing without a rider or a mixer.
    void StartAnimation(int i, bool bLoop);
    // Stops the current animation (if any).
    void StopAnimation();
    // -1 before the first start and after a stop.
    int GetCurrentAnimation() const { return m_iCurrent; }

    // The kit's controller update; the time of an update that applies is
    // remembered.
    bool Update(double dAppTime) override;
    float GetLastTime() const { return m_fLastTime; }

private:
    RiderP* m_pkRider;
    float m_fLastTime;
    int m_iCurrent;
};
