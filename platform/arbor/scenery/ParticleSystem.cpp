/*
 * Drives the particles of the Particles object it is attached to. Each update lets the emitters
 * add particles, then ages, moves and collides the living ones and writes their positions, sizes
 * and colours. Living particles fill the slots from 0 up to ActiveQuantity, and m_kStates holds
 * the matching data at the same index, so both must change together.
 */
#include "platform/arbor/scenery/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/arbor/scenery/ParticleForce.h"
#include "platform/arbor/scenery/PointEmitter.h"
#include "platform/arbor/scenery/SegmentCollider.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/scene/Particles.h"

namespace Wm3 {

namespace {

// The longest time one update simulates, however long the frame took.
constexpr double kLongestStep = 0.1;

}  // namespace

const Rtti ParticleSystem::TYPE("Wm3.ParticleSystem", &Controller::TYPE);

// The seed is fixed, so the same sequence of updates gives the same particles.
ParticleSystem::ParticleSystem() : m_dLastTime(0.0), m_bStarted(false), m_kRandom(20061u) {}

ParticleSystem::~ParticleSystem() = default;

const Rtti& ParticleSystem::GetType() const
{
    return TYPE;
}

void ParticleSystem::AddForce(std::unique_ptr<ParticleForce> pkForce)
{
    if (pkForce)
        m_kForces.push_back(std::move(pkForce));
}

// Order matters with several colliders: Move tests each against the path already shortened by
// those before it.
void ParticleSystem::AddCollider(const SegmentCollider* pkCollider)
{
    if (pkCollider)
        m_kColliders.push_back(pkCollider);
}

// An emitter listed twice would emit twice in each update, hence the search.
void ParticleSystem::AddEmitter(PointEmitter* pkEmitter)
{
    if (pkEmitter && std::find(m_kEmitters.begin(), m_kEmitters.end(), pkEmitter) == m_kEmitters.end())
        m_kEmitters.push_back(pkEmitter);
}

// Particles already in the air live on, since their states hold copies of the emitter's values.
void ParticleSystem::RemoveEmitter(PointEmitter* pkEmitter)
{
    m_kEmitters.erase(std::remove(m_kEmitters.begin(), m_kEmitters.end(), pkEmitter), m_kEmitters.end());
}

bool ParticleSystem::Update(double dAppTime)
{
    if (!Controller::Update(dAppTime))
        return false;
    Particles* pkParticles = DynamicCast<Particles>(GetObject());
    if (!pkParticles)
        return false;
    // The first update only takes the time and clears the slots; without it the first step would
    // be measured from time 0.
    if (!m_bStarted)
    {
        m_bStarted = true;
        m_dLastTime = dAppTime;
        pkParticles->ActiveQuantity = 0;
        return true;
    }
    // Time running backwards gives a step of 0, and a pause of 5 gives 0.1; the rest of the pause
    // is dropped, not caught up.
    const double dStep = std::clamp(dAppTime - m_dLastTime, 0.0, kLongestStep);
    m_dLastTime = dAppTime;
    // States follow the object's capacity, since Emit and Move index them by particle slot. The
    // active count is cut to the capacity for the same reason.
    m_kStates.resize(static_cast<size_t>(pkParticles->GetQuantity()));
    pkParticles->ActiveQuantity = std::min(pkParticles->ActiveQuantity, pkParticles->GetQuantity());
    for (PointEmitter* pkEmitter : m_kEmitters)
        Emit(*pkParticles, *pkEmitter, dStep);
    // Moving comes after emitting, so new particles already age and travel by a full step in this
    // update.
    Move(*pkParticles, dStep, dAppTime);
    // The bound has to follow the moved positions.
    pkParticles->UpdateModelBound();
    return true;
}

void ParticleSystem::Emit(Particles& rkParticles, PointEmitter& rkEmitter, double dStep)
{
    // Fractions carry over: a rate of 30 and a step of 0.05 add 1.5, so one particle comes now and
    // 0.5 waits for the next update.
    rkEmitter.Pending += std::max(rkEmitter.Rate, 0.0f) * dStep;
    Vector3d kAxis(rkEmitter.Direction);
    // A direction too short to normalise becomes straight up.
    if (kAxis.SquaredLength() < 1e-12)
        kAxis = Vector3d(0.0, 1.0, 0.0);
    kAxis.Normalize();
    const Vector3d kHelper = std::fabs(kAxis.X()) < 0.9 ? Vector3d(1.0, 0.0, 0.0) : Vector3d(0.0, 0.0, 1.0);
    Vector3d kFirst = kAxis.Cross(kHelper);
    kFirst.Normalize();
    const Vector3d kSecond = kAxis.Cross(kFirst);
    while (rkEmitter.Pending >= 1.0)
    {
        rkEmitter.Pending -= 1.0;
        // With all slots full the particle due is dropped, so no burst follows once slots come
        // free.
        if (rkParticles.ActiveQuantity >= rkParticles.GetQuantity())
            continue;
        const size_t i = static_cast<size_t>(rkParticles.ActiveQuantity++);
        // A direction in the cone: the polar angle's cosine drawn evenly.
        const double dCosMax = std::cos(std::min(static_cast<double>(rkEmitter.Angle) * 0.5, M_PI));
        // Angle is the cone's full opening, hence the half above. An even cosine spreads
        // directions evenly over the cone's surface, where an even angle would crowd them at the
        // axis.
        const double dCos = 1.0 - m_kRandom.GetDouble() * (1.0 - dCosMax);
        // Rounding could push the difference just below 0.
        const double dSin = std::sqrt(std::max(0.0, 1.0 - dCos * dCos));
        const double dTurn = 2.0 * M_PI * m_kRandom.GetDouble();
        const Vector3d kDirection = kAxis * dCos + (kFirst * std::cos(dTurn) + kSecond * std::sin(dTurn)) * dSin;
        State& rkState = m_kStates[i];
        rkState.m_kVelocity = kDirection * static_cast<double>(rkEmitter.Speed);
        rkState.m_fAge = 0.0f;
        // The floor keeps the age share in Move from dividing by 0.
        rkState.m_fLifetime = std::max(rkEmitter.Lifetime, 0.01f);
        rkState.m_fSize = rkEmitter.Size;
        rkState.m_fStartColor = rkEmitter.StartColor;
        rkState.m_fEndColor = rkEmitter.EndColor;
        rkParticles.Positions[i] = rkEmitter.Position;
    }
}

void ParticleSystem::Move(Particles& rkParticles, double dStep, double dTime)
{
    Effect* pkEffect = rkParticles.GetEffect();
    // An effect with fewer colours than positions is left alone, as writing by slot would run past
    // its end.
    const bool bColors = pkEffect && pkEffect->Colors.size() >= rkParticles.Positions.size();
    for (size_t i = 0; i < static_cast<size_t>(rkParticles.ActiveQuantity);)
    {
        State& rkState = m_kStates[i];
        rkState.m_fAge += static_cast<float>(dStep);
        if (rkState.m_fAge >= rkState.m_fLifetime)
        {
            // The last living particle takes the place.
            const size_t uiLast = static_cast<size_t>(--rkParticles.ActiveQuantity);
            rkParticles.Positions[i] = rkParticles.Positions[uiLast];
            // Size and colour need no copy, because they are written anew for this slot below.
            rkState = m_kStates[uiLast];
            // The index stays, so the particle moved in gets its own step now; when the slot was
            // itself the last one, the loop ends.
            continue;
        }
        Vector3d kAcceleration(0.0, 0.0, 0.0);
        for (const std::unique_ptr<ParticleForce>& rkForce : m_kForces)
            kAcceleration = kAcceleration + rkForce->Acceleration(rkState.m_kVelocity, dTime);
        // Velocity changes first and the new one moves the particle.
        rkState.m_kVelocity = rkState.m_kVelocity + kAcceleration * dStep;
        const Vector3f kFrom = rkParticles.Positions[i];
        Vector3f kTo = kFrom + Vector3f(rkState.m_kVelocity * dStep);
        for (const SegmentCollider* pkCollider : m_kColliders)
        {
            Vector3f kPoint, kNormal;
            if (!pkCollider->FindHit(kFrom, kTo, kPoint, kNormal))
                continue;
            const Vector3d kN(kNormal);
            // Removes the part of the velocity along the normal and halves the rest: (4, -2, 0) on
            // a floor with normal (0, 1, 0) becomes (2, 0, 0), a slide without bounce.
            const Vector3d kAlong = rkState.m_kVelocity - kN * rkState.m_kVelocity.Dot(kN);
            rkState.m_kVelocity = kAlong * 0.5;
            // Stops slightly off the surface, so the next step does not start on it.
            kTo = kPoint + kNormal * 0.02f;
        }
        rkParticles.Positions[i] = kTo;
        const float fShare = rkState.m_fAge / rkState.m_fLifetime;
        // A particle grows to nearly twice its size over its life, while its alpha below falls
        // from 1 towards 0.
        rkParticles.Sizes[i] = rkState.m_fSize * (1.0f + fShare);
        if (bColors)
        {
            const float fGrey = rkState.m_fStartColor + (rkState.m_fEndColor - rkState.m_fStartColor) * fShare;
            pkEffect->Colors[i] = ColorRGBA(fGrey, fGrey, fGrey, 1.0f - fShare);
        }
        ++i;
    }
}

}  // namespace Wm3
