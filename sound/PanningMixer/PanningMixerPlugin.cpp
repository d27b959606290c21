#include "sound/PanningMixer/PanningMixer.h"

// The plug-in's entry point, found by name when the engine loads it.
extern "C" Sound::SoundRenderer* CreateSoundRenderer(Sound::LoaderFactory* pkLoaderFactory)
{
    return new Sound::PanningMixer(pkLoaderFactory);
}
