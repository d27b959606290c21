/*
 * Starts a loader as neither failed nor finished; derived loaders change these flags.
 */
#include "sound/AudioHub/Loader.h"

namespace Sound {

Loader::Loader(SourceInfo* pkSourceInfo, SoundRenderer* pkRenderer)
    : m_pkSourceInfo(pkSourceInfo), m_pkRenderer(pkRenderer), m_bFailed(false), m_bFinished(false)
{
}

Loader::~Loader() = default;

}  // namespace Sound
