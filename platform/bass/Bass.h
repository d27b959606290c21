#pragma once

#include <cstdint>

// The audio library the sound plug-ins call: samples decoded whole from file
// images in memory (WAV and Ogg Vorbis), channels that play them (a pool with
// a limit per sample), their attributes and linear slides, looping and byte
// positions, a 3D listener with per-channel 3D attributes applied together
// at BASS_Apply3D, global and master volume, error codes and device
// descriptions. Built on OpenAL Soft; docs/sound-library.md has the details.
//
// Devices: 0 "No sound" (nothing is heard, time stands still), 1 "Default"
// (the system's default output) and 2 "Loopback" (renders into memory on the
// caller's thread, BassLoopback.h). Every call is thread-safe. A failing call
// returns 0 (or false) and sets the calling thread's error code, which
// BASS_ErrorGetCode answers; a successful call sets it to BASS_OK.

using BOOL = int;
using DWORD = std::uint32_t;
using QWORD = std::uint64_t;
using HSAMPLE = DWORD;
using HCHANNEL = DWORD;

// Error codes.
enum : int
{
    BASS_OK = 0,
    BASS_ERROR_MEMORY = 1,
    BASS_ERROR_FILE_OPEN = 2,
    BASS_ERROR_DRIVER = 3,
    BASS_ERROR_HANDLE = 5,
    BASS_ERROR_FORMAT = 6,
    BASS_ERROR_POSITION = 7,
    BASS_ERROR_NOT_INITIALISED = 8,
    BASS_ERROR_NOT_STARTED = 9,
    BASS_ERROR_ALREADY = 14,
    BASS_ERROR_NO_CHANNEL = 18,
    BASS_ERROR_PARAMETER = 20,
    BASS_ERROR_NO_3D = 21,
    BASS_ERROR_DEVICE = 23,
    BASS_ERROR_NOT_AVAILABLE = 37,
    BASS_ERROR_FILE_FORMAT = 41,
    BASS_ERROR_UNKNOWN = -1
};

// Devices.
enum : int
{
    BASS_DEVICE_NO_SOUND = 0,
    BASS_DEVICE_DEFAULT = 1,
    BASS_DEVICE_LOOPBACK = 2
};

// Flags: of BASS_Init (3D), of samples (mono, 3D, software) and of channels
// (loop).
enum : DWORD
{
    BASS_FLAG_INIT_3D = 4,
    BASS_FLAG_MONO = 2,
    BASS_FLAG_LOOP = 4,
    BASS_FLAG_3D = 8,
    BASS_FLAG_SOFTWARE = 16
};

// BASS_SetConfig option: the global volume of sample channels, 0 to 100.
enum : DWORD
{
    BASS_CONFIG_SAMPLE_VOLUME = 4
};

// BASS_ChannelIsActive answers.
enum : DWORD
{
    BASS_ACTIVE_STOPPED = 0,
    BASS_ACTIVE_PLAYING = 1,
    BASS_ACTIVE_PAUSED = 3
};

// Capability flags of BASS_INFO::Flags.
enum : DWORD
{
    BASS_CAPS_MONO = 0x100,
    BASS_CAPS_STEREO = 0x200,
    BASS_CAPS_16BIT = 0x800
};

struct BASS_3DVECTOR
{
    float x, y, z;
};

struct BASS_INFO
{
    DWORD Flags;
    DWORD HardwareMemory;
    DWORD FreeMemory;
    DWORD FreeSampleSlots;
    DWORD Free3dSampleSlots;
    DWORD MinRate;
    DWORD MaxRate;
    DWORD Version;
};

// A sample's defaults, which channels made from it later start with.
struct BASS_SAMPLE
{
    DWORD Frequency;  // Hz
    DWORD Volume;     // 0 to 100
    int Pan;          // -100 to 100
    DWORD Flags;
    DWORD Length;     // bytes of 16-bit PCM
    DWORD Max;        // channels that may play it at once
    float MinDistance;
    float MaxDistance;
    DWORD InsideAngle;   // degrees, 0 to 360
    DWORD OutsideAngle;  // degrees, 0 to 360
    DWORD OutsideVolume; // 0 to 100
};

struct BASS_CHANNELINFO
{
    DWORD Frequency;
    DWORD Channels;
    DWORD Flags;
};

extern "C" {

BOOL BASS_Init(int device, DWORD frequency, DWORD flags, void* window, const void* guid);
BOOL BASS_Free();
BOOL BASS_Start();
BOOL BASS_Stop();
BOOL BASS_Pause();
int BASS_ErrorGetCode();
BOOL BASS_GetInfo(BASS_INFO* info);
// The description of a device, or null past the last one.
const char* BASS_GetDeviceDescription(int device);
// Percent of real time the mixing took, for the loopback device; else 0.
float BASS_GetCPU();
BOOL BASS_SetConfig(DWORD option, DWORD value);
// The library's own output volume, 0 to 100 (never the system mixer's).
BOOL BASS_SetVolume(DWORD volume);

// Decodes a whole file image (memory true; file names are not supported:
// BASS_ERROR_FILE_OPEN). max: channels that may play it at once (1 or more).
HSAMPLE BASS_SampleLoad(BOOL memory, const void* file, QWORD offset, DWORD length, DWORD max, DWORD flags);
BOOL BASS_SampleFree(HSAMPLE sample);
BOOL BASS_SampleStop(HSAMPLE sample);
BOOL BASS_SampleGetInfo(HSAMPLE sample, BASS_SAMPLE* info);
BOOL BASS_SampleSetInfo(HSAMPLE sample, const BASS_SAMPLE* info);
// A new channel of the sample with the sample's defaults; fails with
// BASS_ERROR_NO_CHANNEL while max channels of it are live (made and neither
// ended nor stopped). onlyNew false is the same here.
HCHANNEL BASS_SampleGetChannel(HSAMPLE sample, BOOL onlyNew);

BOOL BASS_ChannelPlay(DWORD handle, BOOL restart);
BOOL BASS_ChannelStop(DWORD handle);
BOOL BASS_ChannelPause(DWORD handle);
DWORD BASS_ChannelIsActive(DWORD handle);
BOOL BASS_ChannelGetInfo(DWORD handle, BASS_CHANNELINFO* info);
BOOL BASS_ChannelSetFlags(DWORD handle, DWORD flags);
// Frequency in Hz (100 to 100000; -1 keeps it), volume 0 to 100 (-1 keeps),
// pan -100 to 100 (-101 keeps). Cancels running slides of what it sets.
BOOL BASS_ChannelSetAttributes(DWORD handle, int frequency, int volume, int pan);
// Linear slides to the targets over time milliseconds, with the same
// sentinels; a new slide replaces a running one of the same attribute.
BOOL BASS_ChannelSlideAttributes(DWORD handle, int frequency, int volume, int pan, DWORD time);
BOOL BASS_ChannelGetAttributes(DWORD handle, DWORD* frequency, DWORD* volume, int* pan);
// Rounded down to a whole frame; BASS_ERROR_POSITION past the end.
BOOL BASS_ChannelSetPosition(DWORD handle, QWORD position);
QWORD BASS_ChannelGetPosition(DWORD handle);
float BASS_ChannelBytes2Seconds(DWORD handle, QWORD position);

// mode 0: positions are in world space. Angles in degrees 0 to 360, outside
// volume 0 to 100. Applied at BASS_Apply3D.
BOOL BASS_ChannelSet3DAttributes(DWORD handle, int mode, float min, float max, int insideAngle, int outsideAngle,
                                 int outsideVolume);
BOOL BASS_ChannelSet3DPosition(DWORD handle, const BASS_3DVECTOR* position, const BASS_3DVECTOR* orientation,
                               const BASS_3DVECTOR* velocity);
// The listener: right is front x top (right-handed). Applied at BASS_Apply3D.
BOOL BASS_Set3DPosition(const BASS_3DVECTOR* position, const BASS_3DVECTOR* velocity, const BASS_3DVECTOR* front,
                        const BASS_3DVECTOR* top);
// distance: metres per unit (the speed of sound is 343.3 m/s); rolloff and
// doppler: 1 is the real world's.
BOOL BASS_Set3DFactors(float distance, float rolloff, float doppler);
void BASS_Apply3D();

}  // extern "C"
