/*
 * Wraps the MXCSR intrinsics; a value read here can be written back later to restore the mode.
 */
#include "platform/os/FloatingPointMode.h"

#include <xmmintrin.h>

namespace Os {

void ResetFloatingPointMode()
{
    SetFloatingPointMode(kDefaultFloatingPointMode);
}

unsigned int GetFloatingPointMode()
{
    return _mm_getcsr();
}

void SetFloatingPointMode(unsigned int mode)
{
    _mm_setcsr(mode);
}

}  // namespace Os
