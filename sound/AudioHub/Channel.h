#pragma once

#include "platform/wm3/object/Object.h"

#include <vector>
#include "sound/AudioHub/Source.h"

namespace Sound {

class Group;
class SoundRenderer;

// One playback of a source: volume, frequency, looping, the pending request
// and the state the renderer last made of it. Users set requests and
// targets; the renderer's next Update turns them into backend calls. A
// channel leaves its group when it joins another one, and every group list
// that holds it (a loaded group lists what its record says) when it is
// destroyed.
//
// Stream record (18 bytes after the object's): source and group links, own
// settings (bool), volume (float), looped (bool), frequency (int32). A channel
// loaded without settings of its own takes its source's volume when linked.
class Channel : public Wm3::Object
{
public:
    static const Wm3::Rtti TYPE;
    static Wm3::Object* Factory(Wm3::Stream& rkStream);

    enum Request
    {
        RequestNone = 0,
        RequestPlay = 1,
        RequestPlayRandomOffset = 2,
        RequestPause = 3,
        RequestStop = 4
    };
    enum State
    {
        StatePlaying = 1,
        StatePaused = 3,
        StateStopped = 4
    };

    explicit Channel(bool bFlag = false);
    ~Channel() override;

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
    virtual void Update(double dTime);

    // Requests for the renderer's next update.
    void Play() { m_iRequest = RequestPlay; }
    void PlayRandomOffset() { m_iRequest = RequestPlayRandomOffset; }
    void Pause() { m_iRequest = RequestPause; }
    void Stop() { m_iRequest = RequestStop; }
    bool IsPlaying() const { return m_iState == StatePlaying; }
    bool IsPaused() const { return m_iState == StatePaused; }
    int GetState() const { return m_iState; }
    int GetRequest() const { return m_iRequest; }

    void SetLooped(bool bLooped) { m_bLooped = bLooped; }
    bool IsLooped() const { return m_bLooped; }
    void SetSource(Source* pkSource) { m_spkSource = pkSource; }
    Source* GetSource() const { return m_spkSource; }
    void SetGroup(Group* pkGroup);
    Group* GetGroup() const;
    void RemoveFromGroup();
    void SetOneShot() { m_bOneShot = true; }
    bool IsOneShot() const { return m_bOneShot; }

    // A slide of the volume to fTarget over fTime seconds; with bStopWhenDone
    // the channel stops when the time has passed.
    void SetVolume(float fTarget, float fTime, bool bStopWhenDone);
    float GetVolume() const { return m_fVolume; }
    // A slide of the frequency (Hz; -1 the backend's) over fTime seconds;
    // nothing for the current frequency.
    void SetFrequency(int iFrequency, float fTime);
    int GetFrequency() const { return m_iFrequency; }
    void SetStartPosition(unsigned int) {}
    bool HasOwnSettings() const { return m_bOwnSettings; }

protected:
    friend class Group;
    friend class SoundRenderer;

    Wm3::Pointer<Source> m_spkSource;
    Wm3::Pointer<Group> m_spkGroup;
    bool m_bOwnSettings;
    int m_iFrequency;
    float m_fVolume;
    bool m_bLooped;
    bool m_bFlag;
    double m_dTimeOut;
    double m_dLastUpdateTime;
    double m_dUpdateDelta;
    int m_iState;
    int m_iRequest;
    double m_dVolumeSlideTime;
    double m_dFrequencySlideTime;
    double m_dVolumeSlideStart;
    double m_dVolumeSlideEnd;
    int m_iFrequencySlideStart;
    int m_iFrequencySlideEnd;
    bool m_bVolumeChanged;
    bool m_bFrequencyChanged;
    bool m_bOneShot;

private:
    // The groups whose lists hold this channel.
    std::vector<Group*> m_kListings;
};

}  // namespace Sound
