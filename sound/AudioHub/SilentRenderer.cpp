/*
 * Marks the renderer initialised but without a real device, whatever index is given.
 */
#include "sound/AudioHub/SilentRenderer.h"

namespace Sound {

SilentRenderer::SilentRenderer() : SoundRenderer(nullptr) {}

bool SilentRenderer::Init(int)
{
    m_bInitialised = true;
    m_bRealDevice = false;
    return true;
}

}  // namespace Sound
