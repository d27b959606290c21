#pragma once

#include <memory>
#include <vector>

#include "base/random/Random.h"
#include "platform/wm3/object/Controller.h"
#include "platform/wm3/math/Vector3.h"

namespace Wm3 {

class ParticleForce;
class Particles;
class PointEmitter;
class SegmentCollider;

// The controller that moves a Particles object (its positions are world
// coordinates): at each update its emitters give off particles into the
// free places (none while every place is taken), the forces accelerate them,
// a particle whose step crosses a collider's surface stops on it and slides
// (its velocity along the normal removed and the rest halved), and a
// particle older than its lifetime goes. The living particles are the
// Particles' first ActiveQuantity, with their sizes, and their colours in
// the particles' effect when it has one per particle. Steps are at most
// 0.1 s; the first update only records the time.
class ParticleSystem : public Controller
{
public:
    static const Rtti TYPE;

    ParticleSystem();
    ~ParticleSystem() override;

    const Rtti& GetType() const override;

    // The system owns its forces; emitters and colliders are not owned and
    // stay until removed.
    void AddForce(std::unique_ptr<ParticleForce> pkForce);
    void AddCollider(const SegmentCollider* pkCollider);
    void AddEmitter(PointEmitter* pkEmitter);
    void RemoveEmitter(PointEmitter* pkEmitter);
    int GetEmitterQuantity() const { return static_cast<int>(m_kEmitters.size()); }
    int GetForceQuantity() const { return static_cast<int>(m_kForces.size()); }

    bool Update(double dAppTime) override;

private:
    struct State
    {
        Vector3d m_kVelocity;
        float m_fAge = 0.0f;
        float m_fLifetime = 1.0f;
        float m_fSize = 1.0f;
        float m_fStartColor = 1.0f;
        float m_fEndColor = 1.0f;
    };

    void Emit(Particles& rkParticles, PointEmitter& rkEmitter, double dStep);
    void Move(Particles& rkParticles, double dStep, double dTime);

    std::vector<std::unique_ptr<ParticleForce>> m_kForces;
    std::vector<const SegmentCollider*> m_kColliders;
    std::vector<PointEmitter*> m_kEmitters;
    std::vector<State> m_kStates;
    double m_dLastTime;
    bool m_bStarted;
    Random m_kRandom;
};

}  // namespace Wm3
