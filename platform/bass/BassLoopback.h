#pragma once

// The loopback device (BASS_DEVICE_LOOPBACK) mixes only when asked, on the
// caller's thread: tests and benchmarks render a number of frames and
// measure them. The output's clock (slides, ends of sounds) advances by the
// frames rendered.

// Mixes iFrames interleaved stereo float frames into afOut (2 x iFrames
// floats) at the rate given to BASS_Init. False, writing nothing, unless the
// library is initialised on the loopback device.
bool BassLoopbackRender(float* afOut, int iFrames);

// The loopback device's rate in frames per second; 0 when it is not in use.
int BassLoopbackGetRate();
