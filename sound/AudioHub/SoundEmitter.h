#pragma once

#include "platform/wm3/object/Controller.h"
#include "sound/AudioHub/SoundNode.h"

namespace Sound {

// A controller that, at random pauses, asks one of the sound nodes below its
// object to play (it needs at least two), preferring one that is not
// playing; optionally only while the camera is nearer than a distance, and
// without overlap only while none of them plays.
//
// Stream record (14 bytes after the controller's): min interval, max
// interval (floats), overlap, use distance (bools), max distance (float).
class SoundEmitter : public Wm3::Controller
{
public:
    static const Wm3::Rtti TYPE;
    static Wm3::Object* Factory(Wm3::Stream& rkStream);

    SoundEmitter();

    const Wm3::Rtti& GetType() const override;
    Wm3::Object* GetObjectByName(const Wm3::String& rkName) override;
    void GetAllObjectsByName(const Wm3::String& rkName, Wm3::TArray<Wm3::Object*>& rkObjects) override;
    Wm3::Object* GetObjectByID(unsigned int uiID) override;
    void Load(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink) override;
    void Save(Wm3::Stream& rkStream) const override;
    std::unique_ptr<Wm3::StringTree> SaveStrings() const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;
    bool Update(double dAppTime) override;
    bool RenderUpdate(Wm3::Camera* pkCamera) override;

    void SetIntervals(float fMin, float fMax)
    {
        m_fMinInterval = fMin;
        m_fMaxInterval = fMax;
    }
    void SetOverlap(bool bOverlap) { m_bOverlap = bOverlap; }
    void SetDistance(bool bUseDistance, float fMaxDistance)
    {
        m_bUseDistance = bUseDistance;
        m_fMaxDistance = fMaxDistance;
    }
    double GetNextTime() const { return m_dNextTime; }

protected:
    // Appends the sound nodes below pkSpatial, looking only into objects
    // that are exactly nodes.
    static void FindSoundNodes(Wm3::Spatial* pkSpatial, Wm3::TArray<SoundNode*>& rkNodes);

private:
    float m_fMinInterval;
    float m_fMaxInterval;
    bool m_bOverlap;
    bool m_bUseDistance;
    float m_fMaxDistance;
    bool m_bSearchFree;
    double m_dNow;
    double m_dNextTime;
    Wm3::TArray<SoundNode*> m_kSoundNodes;
};

}  // namespace Sound
