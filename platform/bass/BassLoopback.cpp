/*
 * Forwards the loopback calls to the single BassLibrary instance and returns its answers
 * unchanged.
 */
#include "platform/bass/BassLoopback.h"

#include "platform/bass/BassLibrary.h"

bool BassLoopbackRender(float* afOut, int iFrames)
{
    return Bass::BassLibrary::Get().RenderLoopback(afOut, iFrames);
}

int BassLoopbackGetRate()
{
    return Bass::BassLibrary::Get().GetLoopbackRate();
}
