/*
 * Chooses and starts the process's sound renderer, then drives it once a frame. The constructor
 * tries the configured plug-in and falls back to the silent renderer, so the rest of the code can
 * use m_pkRenderer without a null test. RunFrame brings the registered scenes up to date before
 * the renderer itself, and ArkSystem reaches the renderer through mpSound.
 */
#include "platform/arbor/sound/SoundSystem.h"

#include "base/log/Log.h"
#include "platform/arbor/app/ArkSystem.h"
#include "sound/AudioHub/RegisterSoundFactories.h"
#include "sound/AudioHub/SilentRenderer.h"

#include <dlfcn.h>

#include <algorithm>

namespace Wm3 {

namespace {

const char* const PLUGIN_NAMES[] = {"SpatialMixer", "PanningMixer"};

using CreateFunction = Sound::SoundRenderer* (*)(Sound::LoaderFactory*);

}  // namespace

SoundSystem* SoundSystem::mpSound = nullptr;

SoundSystem::SoundSystem(const FileIO& rkFiles, const SystemConfigBase& rkConfig)
    : m_kLoaderFactory(rkFiles), m_pvPlugin(nullptr)
{
    // Scene files hold sound nodes and emitters.
    Sound::RegisterSoundFactories();
    String kName = rkConfig.GetSelectedOptionString("sound");
    if (kName.GetLength() == 0)
        kName = PLUGIN_NAMES[0];
    // Only an empty option means the default; a configured 0 is passed on as 0.
    int iDevice = DEFAULT_DEVICE;
    if (rkConfig.GetSelectedOptionString("sounddevice").GetLength() > 0)
        iDevice = rkConfig.GetSelectedOptionInt("sounddevice");

    if (kName != "none" && !LoadPlugin(kName, iDevice))
        LogError("sound: no sound (renderer \"%s\", device %d)", static_cast<const char*>(kName), iDevice);
    // LoadPlugin sets m_pkRenderer only on success, so this covers both a failed plug-in and the
    // name "none", which is not logged as an error.
    if (!m_pkRenderer)
    {
        m_pkRenderer = std::make_unique<Sound::SilentRenderer>();
        m_pkRenderer->Init(0);
        m_kRendererName = "none";
    }
    LogInfo("sound: renderer %s", static_cast<const char*>(m_kRendererName));
    // Set last, when the renderer is in place, so GetSoundRenderer cannot hand out null from a
    // half-built system.
    mpSound = this;
}

SoundSystem::~SoundSystem()
{
    // A later system may have taken the pointer over; then it is left alone.
    if (mpSound == this)
        mpSound = nullptr;
    // Scenes are released while the renderer still exists, as their sound nodes may be freed here.
    m_kScenes.clear();
    m_pkRenderer.reset();
    if (m_pvPlugin)
        dlclose(m_pvPlugin);
}

bool SoundSystem::LoadPlugin(const String& rkName, int iDevice)
{
    // Only the known plug-ins, never a path from the configuration.
    const bool bKnown = std::any_of(std::begin(PLUGIN_NAMES), std::end(PLUGIN_NAMES),
                                    [&rkName](const char* acName) { return rkName == acName; });
    if (!bKnown)
    {
        LogError("sound: unknown renderer \"%s\"", static_cast<const char*>(rkName));
        return false;
    }
    const String kPath = String(BX_SOUND_PLUGIN_DIR "/") + rkName + ".so";
    // Kept mapped after dlclose: the audio library it brings keeps
    // thread-local state and threads of its own, which must not be unmapped
    // under a running process.
    m_pvPlugin = dlopen(kPath, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!m_pvPlugin)
    {
        LogError("sound: could not load the plug-in %s: %s", static_cast<const char*>(kPath), dlerror());
        return false;
    }
    auto oCreate = reinterpret_cast<CreateFunction>(dlsym(m_pvPlugin, "CreateSoundRenderer"));
    // Stays null when the plug-in lacks the entry point, which then counts as a failed start. The
    // members are filled only after Init succeeds.
    std::unique_ptr<Sound::SoundRenderer> pkRenderer(oCreate ? oCreate(&m_kLoaderFactory) : nullptr);
    if (!pkRenderer || !pkRenderer->Init(iDevice))
    {
        LogError("sound: %s did not start on device %d", static_cast<const char*>(rkName), iDevice);
        // The renderer's code comes from the plug-in, so it is destroyed before the handle is
        // closed.
        pkRenderer.reset();
        dlclose(m_pvPlugin);
        m_pvPlugin = nullptr;
        return false;
    }
    m_pkRenderer = std::move(pkRenderer);
    m_kRendererName = rkName;
    return true;
}

void SoundSystem::AddScene(Spatial* pkScene, Camera* pkCamera)
{
    if (!pkScene)
        return;
    // Scenes are matched by address, so a root is listed once and a single RemoveScene is enough
    // however often it was added.
    for (Scene& rkScene : m_kScenes)
    {
        if (rkScene.Root == pkScene)
        {
            rkScene.View = pkCamera;
            return;
        }
    }
    m_kScenes.push_back(Scene{pkScene, pkCamera});
}

void SoundSystem::RemoveScene(Spatial* pkScene)
{
    std::erase_if(m_kScenes, [pkScene](const Scene& rkScene) { return rkScene.Root == pkScene; });
}

void SoundSystem::RunFrame(double dAppTime)
{
    // A controller may add or remove scenes: walk a copy.
    const std::vector<Scene> kScenes = m_kScenes;
    for (const Scene& rkScene : kScenes)
    {
        rkScene.Root->UpdateRS();
        rkScene.Root->RenderUpdate(rkScene.View);
    }
    m_pkRenderer->Update(dAppTime);
}

Sound::SoundRenderer* ArkSystem::GetSoundRenderer() const
{
    return SoundSystem::mpSound ? SoundSystem::mpSound->GetRenderer() : nullptr;
}

}  // namespace Wm3
