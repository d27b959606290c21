#pragma once

namespace Os {

// The SSE control and status register value of the default mode: round to
// nearest, every floating-point exception masked, denormals kept (no
// flush-to-zero, no denormals-are-zero), no exception flag raised.
const unsigned int kDefaultFloatingPointMode = 0x1F80;

// Sets the calling thread's SSE mode to kDefaultFloatingPointMode.
void ResetFloatingPointMode();

// The calling thread's SSE control and status register.
unsigned int GetFloatingPointMode();

// Sets the calling thread's SSE control and status register.
void SetFloatingPointMode(unsigned int mode);

}  // namespace Os
