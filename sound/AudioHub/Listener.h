#pragma once

#include "platform/wm3/math/Matrix3.h"
#include "platform/wm3/math/Vector3.h"
#include "platform/wm3/object/Object.h"

namespace Sound {

// The hearer of 3D sound: position, orientation (front is minus the third
// column, top the second), velocity, and the distance, rolloff and doppler
// factors. The renderer sends what changed and clears the flags.
//
// Stream record (74 bytes after the object's): factors changed, position
// changed (bools), distance, rolloff, doppler (floats), position,
// orientation, velocity.
class Listener : public Wm3::Object
{
public:
    static const Wm3::Rtti TYPE;
    static Wm3::Object* Factory(Wm3::Stream& rkStream);

    Listener();

    const Wm3::Rtti& GetType() const override;
    Wm3::Object* GetObjectByName(const Wm3::String& rkName) override;
    void GetAllObjectsByName(const Wm3::String& rkName, Wm3::TArray<Wm3::Object*>& rkObjects) override;
    Wm3::Object* GetObjectByID(unsigned int uiID) override;
    void Load(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink) override;
    void Save(Wm3::Stream& rkStream) const override;
    std::unique_ptr<Wm3::StringTree> SaveStrings() const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

    void Update(const Wm3::Vector3<float>& rkPosition, const Wm3::Matrix3<float>& rkOrientation,
                const Wm3::Vector3<float>& rkVelocity);
    void SetFactors(float fDistance, float fRolloff, float fDoppler);

    const Wm3::Vector3<float>& GetPosition() const { return m_kPosition; }
    const Wm3::Matrix3<float>& GetOrientation() const { return m_kOrientation; }
    const Wm3::Vector3<float>& GetVelocity() const { return m_kVelocity; }
    float GetDistanceFactor() const { return m_fDistanceFactor; }
    float GetRolloffFactor() const { return m_fRolloffFactor; }
    float GetDopplerFactor() const { return m_fDopplerFactor; }
    bool HaveFactorsChanged() const { return m_bFactorsChanged; }
    bool HasPositionChanged() const { return m_bPositionChanged; }
    void ClearChanges() { m_bFactorsChanged = m_bPositionChanged = false; }

private:
    bool m_bFactorsChanged;
    bool m_bPositionChanged;
    float m_fDistanceFactor;
    float m_fRolloffFactor;
    float m_fDopplerFactor;
    Wm3::Vector3<float> m_kPosition;
    Wm3::Matrix3<float> m_kOrientation;
    Wm3::Vector3<float> m_kVelocity;
};

}  // namespace Sound
