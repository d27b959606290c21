#pragma once

#include "platform/wm3/object/Object.h"

namespace Sound {

class SoundRenderer;

// The description of one piece of sound data: its volume, its 3D attributes
// and how many channels may play it at once. Every setter marks it changed;
// the renderer pushes a changed source's parameters to the backend and
// clears the mark. A new or loaded source starts changed, so its parameters
// are pushed once when it is first loaded.
//
// Stream record (34 bytes after the object's): min distance, max distance,
// inside angle, outside angle, outside volume, volume (floats), 3D mode,
// mute at max (bools), override, max playbacks (int32). Loading turns a max
// playbacks of 0 into 16, clears mute at max and sets the inside angle to
// 2 pi.
class Source : public Wm3::Object
{
public:
    static const Wm3::Rtti TYPE;
    static Wm3::Object* Factory(Wm3::Stream& rkStream);

    static constexpr int DEFAULT_MAX_PLAYBACKS = 16;

    Source();
    ~Source() override;

    const Wm3::Rtti& GetType() const override;
    Wm3::Object* GetObjectByName(const Wm3::String& rkName) override;
    void GetAllObjectsByName(const Wm3::String& rkName, Wm3::TArray<Wm3::Object*>& rkObjects) override;
    Wm3::Object* GetObjectByID(unsigned int uiID) override;
    void Load(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink) override;
    void Link(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink) override;
    bool Register(Wm3::Stream& rkStream, const Wm3::Object* pkParent = nullptr,
                  const char* acName = nullptr) const override;
    void Save(Wm3::Stream& rkStream) const override;
    std::unique_ptr<Wm3::StringTree> SaveStrings() const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;
    virtual void Release();

    void Set3dParams(float fMinDistance, float fMaxDistance, float fInsideAngle, float fOutsideAngle,
                     float fOutsideVolume);
    void Get3dParams(float& rfMinDistance, float& rfMaxDistance, float& rfInsideAngle, float& rfOutsideAngle,
                     float& rfOutsideVolume) const;
    void Set3dMode(bool b3dMode);
    bool Get3dMode() const { return m_b3dMode; }
    void SetMuteMax(bool bMuteMax);
    bool GetMuteMax() const { return m_bMuteMax; }
    void SetOverride(int iOverride);
    int GetOverride() const { return m_iOverride; }
    void SetMaxPlaybacks(int iMaxPlaybacks);
    int GetMaxPlaybacks() const { return m_iMaxPlaybacks; }
    void SetVolume(float fVolume);
    float GetVolume() const { return m_fVolume; }
    unsigned int GetLengthBytes() const { return 0; }
    float GetLengthTime() const { return m_fLengthTime; }

    bool IsChanged() const { return m_bChanged; }
    void ClearChanged() { m_bChanged = false; }

private:
    float m_fVolume;
    float m_fMinDistance;
    float m_fMaxDistance;
    float m_fInsideAngle;
    float m_fOutsideAngle;
    float m_fOutsideVolume;
    bool m_b3dMode;
    bool m_bMuteMax;
    int m_iOverride;
    int m_iMaxPlaybacks;
    bool m_bChanged;
    float m_fLengthTime;
};

}  // namespace Sound
