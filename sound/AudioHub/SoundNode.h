#pragma once

#include "platform/wm3/scene/Spatial.h"
#include "sound/AudioHub/Channel3d.h"

namespace Sound {

// A leaf of the scene graph that carries a 3D channel: the bind pass binds
// the channel to the sound renderer, the render-state pass copies the
// node's world position and orientation into it (not its velocity). It has
// no bound and draws nothing.
//
// Stream record (4 bytes after the spatial's): the channel link.
class SoundNode : public Wm3::Spatial
{
public:
    static const Wm3::Rtti TYPE;
    static Wm3::Object* Factory(Wm3::Stream& rkStream);

    SoundNode() = default;
    explicit SoundNode(Channel3d* pkChannel);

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
    void Bind(Wm3::Renderer* pkRenderer, SoundRenderer* pkSoundRenderer) override;
    void UpdateRS(Wm3::GlobalStateStack* pkGStack = nullptr, Wm3::LightStack* pkLStack = nullptr) override;

    void SetChannel(Channel3d* pkChannel) { m_spkChannel = pkChannel; }
    Channel3d* GetChannel() const { return m_spkChannel; }

protected:
    void UpdateWorldBound() override {}
    void UpdateState(Wm3::GlobalStateStack*, Wm3::LightStack*) override {}
    void Draw(Wm3::Renderer&) override {}

private:
    Wm3::Pointer<Channel3d> m_spkChannel;
};

}  // namespace Sound
