#pragma once

#include "platform/wm3/object/Object.h"

namespace Sound {

class Channel;

// Channels paused, resumed or stopped together. The list holds plain
// pointers (entries may be null); a channel taken into a group leaves its
// old one, and a destroyed channel leaves every list it is in. The volume is
// kept and stored, not applied.
//
// Stream record (8 + 4 n bytes after the object's): count (int32), volume
// (float), count channel links.
class Group : public Wm3::Object
{
public:
    static const Wm3::Rtti TYPE;
    static Wm3::Object* Factory(Wm3::Stream& rkStream);

    Group();
    ~Group() override;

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

    // The channel joins: its group becomes this one (it leaves its old one)
    // and it takes the first empty entry or a new last one. Nothing for null
    // or a channel of this group.
    void AddChannel(Channel* pkChannel);
    // The channel's group reference goes and every entry of it is emptied
    // (the list keeps its length). Nothing for null.
    void RemoveChannel(Channel* pkChannel);
    // Play asks only paused channels to play again.
    void Play();
    void Pause();
    void Stop();
    void SetVolume(float fVolume) { m_fVolume = fVolume; }
    float GetVolume() const { return m_fVolume; }

    int GetQuantity() const { return m_kChannels.GetQuantity(); }
    Channel* GetChannel(int i) const;

private:
    friend class Channel;

    // Empties every entry of the channel (it is going) without touching
    // references.
    void ForgetChannel(Channel* pkChannel);
    void List(Channel* pkChannel);
    void Unlist(Channel* pkChannel);

    Wm3::TArray<Channel*> m_kChannels;
    float m_fVolume;
};

}  // namespace Sound
