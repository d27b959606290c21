/*
 * Builds samples and 2D channels and binds them if there is a renderer, returning counted pointers
 * that keep the objects alive. The source is set on a channel before binding, because
 * BassMixer::Bind ignores a channel without one.
 */
#include "sound/AudioHub/Tools.h"

#include "sound/AudioHub/SoundRenderer.h"

namespace Sound {

Wm3::Pointer<Sample> Tools::CreateSample(SoundRenderer* pkRenderer, const Wm3::String& rkPath)
{
    Wm3::Pointer<Sample> spkSample = new Sample;
    spkSample->SetPath(rkPath);
    spkSample->SetAbsolutePath(false);
    if (pkRenderer)
        pkRenderer->Bind(static_cast<Source*>(spkSample));
    return spkSample;
}

Wm3::Pointer<Channel2d> Tools::Channel2dFromSource(SoundRenderer* pkRenderer, Source* pkSource, bool bFlag)
{
    Wm3::Pointer<Channel2d> spkChannel = new Channel2d(bFlag);
    spkChannel->SetSource(pkSource);
    if (pkRenderer)
        pkRenderer->Bind(static_cast<Channel*>(spkChannel));
    return spkChannel;
}

Wm3::Pointer<Channel2d> Tools::OneShot2dFromSource(SoundRenderer* pkRenderer, Source* pkSource, bool bFlag)
{
    Wm3::Pointer<Channel2d> spkChannel = Channel2dFromSource(pkRenderer, pkSource, bFlag);
    // The channel is already bound here, so the one-shot mark reaches the renderer through the
    // channel object.
    spkChannel->SetOneShot();
    return spkChannel;
}

}  // namespace Sound
