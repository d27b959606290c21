#pragma once

#include "base/core/String.h"
#include "platform/arbor/config/SystemConfigBase.h"
#include "platform/arbor/file/FileIO.h"
#include "platform/arbor/sound/EngineLoaderFactory.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/Camera.h"
#include "platform/wm3/scene/Spatial.h"

#include <memory>
#include <vector>

namespace Sound {
class SoundRenderer;
}

namespace Wm3 {

// The engine's sound: the one sound renderer of the process, chosen by the
// system configuration, and its part of every frame. Making it enters the
// sound library's stream factories.
//
// System configuration: "sound" names the renderer, "none", "SpatialMixer"
// (the default) or "PanningMixer"; the plug-ins are shared objects loaded
// at run time from the build's plug-in directory, by those names only.
// "sounddevice" is the device number handed to Init (0 no sound, 1 the
// default output, 2 the loopback device; default 1). A plug-in that cannot
// be loaded, or a device that does not start, gives a log line and the
// silent renderer.
//
// Each frame, after the application's heart beat: every scene added here
// gets its render-state update (sound nodes follow their world transforms)
// and its controllers' RenderUpdate with its camera (sound emitters), then
// the renderer's Update with the application time.
class SoundSystem
{
public:
    static constexpr int DEFAULT_DEVICE = 1;

    // The sound system of the running engine, or null.
    static SoundSystem* mpSound;

    SoundSystem(const FileIO& rkFiles, const SystemConfigBase& rkConfig);
    // The renderer goes first (stopping and freeing everything), then its
    // plug-in.
    ~SoundSystem();

    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // Never null while the system lives.
    Sound::SoundRenderer* GetRenderer() const { return m_pkRenderer.get(); }
    // "none", "SpatialMixer" or "PanningMixer": what is playing.
    const String& GetRendererName() const { return m_kRendererName; }

    // Scenes whose sound follows them each frame (counted); adding one again
    // replaces its camera.
    void AddScene(Spatial* pkScene, Camera* pkCamera);
    void RemoveScene(Spatial* pkScene);

    void RunFrame(double dAppTime);

private:
    struct Scene
    {
        Pointer<Spatial> Root;
        Pointer<Camera> View;
    };

    bool LoadPlugin(const String& rkName, int iDevice);

    EngineLoaderFactory m_kLoaderFactory;
    void* m_pvPlugin;
    std::unique_ptr<Sound::SoundRenderer> m_pkRenderer;
    String m_kRendererName;
    std::vector<Scene> m_kScenes;
};

}  // namespace Wm3
