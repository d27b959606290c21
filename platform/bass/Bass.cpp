/*
 * Exposes the audio library as plain C functions. Apart from the device descriptions, which come
 * from a table here, the calls are passed on to BassLibrary, nearly all through the one object
 * that Get returns, and its answer goes back unchanged. The functions keep no state of their own.
 * What they add is small: dropping parameters that have no use here, turning BOOL into bool,
 * shifting a file pointer by its offset, and choosing the flags that let several calls share one
 * method.
 */
#include "platform/bass/Bass.h"

#include "platform/bass/BassLibrary.h"

using Bass::BassLibrary;

namespace {

// Indexed by device number, so the order of the entries is part of the interface.
const char* const kDeviceDescriptions[] = {"No sound", "Default", "Loopback"};

}  // namespace

extern "C" {

// The two unnamed parameters are accepted to keep the signature and are otherwise ignored.
BOOL BASS_Init(int device, DWORD frequency, DWORD flags, void*, const void*)
{
    return BassLibrary::Get().Init(device, frequency, flags);
}

BOOL BASS_Free()
{
    return BassLibrary::Get().Free();
}

BOOL BASS_Start()
{
    // Start, stop and pause share one method. The first argument says whether the output runs; the
    // second is true only for BASS_Stop, and is all that tells a stop from a pause.
    return BassLibrary::Get().SetOutputRunning(true, false);
}

BOOL BASS_Stop()
{
    return BassLibrary::Get().SetOutputRunning(false, true);
}

BOOL BASS_Pause()
{
    return BassLibrary::Get().SetOutputRunning(false, false);
}

int BASS_ErrorGetCode()
{
    // GetError is static, so asking for the error does not go through Get.
    return BassLibrary::GetError();
}

BOOL BASS_GetInfo(BASS_INFO* info)
{
    return BassLibrary::Get().GetInfo(info);
}

const char* BASS_GetDeviceDescription(int device)
{
    // Numbers outside the table give null: 2 is the last valid one, while -1 and 3 are refused.
    // The error code is not touched.
    if (device < 0 || device >= static_cast<int>(sizeof(kDeviceDescriptions) / sizeof(kDeviceDescriptions[0])))
        return nullptr;
    return kDeviceDescriptions[device];
}

float BASS_GetCPU()
{
    return BassLibrary::Get().GetCpu();
}

BOOL BASS_SetConfig(DWORD option, DWORD value)
{
    return BassLibrary::Get().SetConfig(option, value);
}

BOOL BASS_SetVolume(DWORD volume)
{
    return BassLibrary::Get().SetVolume(volume);
}

HSAMPLE BASS_SampleLoad(BOOL memory, const void* file, QWORD offset, DWORD length, DWORD max, DWORD flags)
{
    // Only file images in memory: a file name cannot be opened here.
    if (!memory)
        return BassLibrary::Get().RefuseFileName();
    const unsigned char* aucFile = static_cast<const unsigned char*>(file);
    // The offset is applied here, so length counts from the shifted start: offset 100 with length
    // 50 covers bytes 100 to 149. A null file stays null instead of becoming a small bogus
    // address, which leaves the null case for SampleLoad to see.
    return BassLibrary::Get().SampleLoad(aucFile ? aucFile + offset : nullptr, length, max, flags);
}

BOOL BASS_SampleFree(HSAMPLE sample)
{
    return BassLibrary::Get().SampleFree(sample);
}

BOOL BASS_SampleStop(HSAMPLE sample)
{
    return BassLibrary::Get().SampleStop(sample);
}

BOOL BASS_SampleGetInfo(HSAMPLE sample, BASS_SAMPLE* info)
{
    return BassLibrary::Get().SampleGetInfo(sample, info);
}

BOOL BASS_SampleSetInfo(HSAMPLE sample, const BASS_SAMPLE* info)
{
    return BassLibrary::Get().SampleSetInfo(sample, info);
}

// The unnamed BOOL has no effect: the same call is made whether it is set or not.
HCHANNEL BASS_SampleGetChannel(HSAMPLE sample, BOOL)
{
    return BassLibrary::Get().SampleGetChannel(sample);
}

BOOL BASS_ChannelPlay(DWORD handle, BOOL restart)
{
    // Comparing with 0 makes any nonzero restart count as true.
    return BassLibrary::Get().ChannelPlay(handle, restart != 0);
}

BOOL BASS_ChannelStop(DWORD handle)
{
    return BassLibrary::Get().ChannelStop(handle);
}

BOOL BASS_ChannelPause(DWORD handle)
{
    return BassLibrary::Get().ChannelPause(handle);
}

DWORD BASS_ChannelIsActive(DWORD handle)
{
    return BassLibrary::Get().ChannelIsActive(handle);
}

BOOL BASS_ChannelGetInfo(DWORD handle, BASS_CHANNELINFO* info)
{
    return BassLibrary::Get().ChannelGetInfo(handle, info);
}

BOOL BASS_ChannelSetFlags(DWORD handle, DWORD flags)
{
    return BassLibrary::Get().ChannelSetFlags(handle, flags);
}

BOOL BASS_ChannelSetAttributes(DWORD handle, int frequency, int volume, int pan)
{
    // Setting at once and sliding share one method: here the time is 0 and the last argument
    // false, while BASS_ChannelSlideAttributes passes its time and true.
    return BassLibrary::Get().ChannelSetAttributes(handle, frequency, volume, pan, 0, false);
}

BOOL BASS_ChannelSlideAttributes(DWORD handle, int frequency, int volume, int pan, DWORD time)
{
    return BassLibrary::Get().ChannelSetAttributes(handle, frequency, volume, pan, time, true);
}

BOOL BASS_ChannelGetAttributes(DWORD handle, DWORD* frequency, DWORD* volume, int* pan)
{
    return BassLibrary::Get().ChannelGetAttributes(handle, frequency, volume, pan);
}

BOOL BASS_ChannelSetPosition(DWORD handle, QWORD position)
{
    return BassLibrary::Get().ChannelSetPosition(handle, position);
}

QWORD BASS_ChannelGetPosition(DWORD handle)
{
    return BassLibrary::Get().ChannelGetPosition(handle);
}

float BASS_ChannelBytes2Seconds(DWORD handle, QWORD position)
{
    return BassLibrary::Get().ChannelBytes2Seconds(handle, position);
}

// The unnamed int after the handle is ignored; the distances, angles and outside volume are passed
// on.
BOOL BASS_ChannelSet3DAttributes(DWORD handle, int, float min, float max, int insideAngle, int outsideAngle,
                                 int outsideVolume)
{
    return BassLibrary::Get().ChannelSet3DAttributes(handle, min, max, insideAngle, outsideAngle, outsideVolume);
}

BOOL BASS_ChannelSet3DPosition(DWORD handle, const BASS_3DVECTOR* position, const BASS_3DVECTOR* orientation,
                               const BASS_3DVECTOR* velocity)
{
    // The vectors all have the same type, so the compiler would not notice a swap. The orientation
    // comes before the velocity here, whereas in BASS_Set3DPosition the velocity comes second,
    // ahead of the front and top vectors.
    return BassLibrary::Get().ChannelSet3DPosition(handle, position, orientation, velocity);
}

BOOL BASS_Set3DPosition(const BASS_3DVECTOR* position, const BASS_3DVECTOR* velocity, const BASS_3DVECTOR* front,
                        const BASS_3DVECTOR* top)
{
    return BassLibrary::Get().Set3DPosition(position, velocity, front, top);
}

BOOL BASS_Set3DFactors(float distance, float rolloff, float doppler)
{
    return BassLibrary::Get().Set3DFactors(distance, rolloff, doppler);
}

void BASS_Apply3D()
{
    // Returns nothing, so a caller gets no direct sign of success or failure from this call.
    BassLibrary::Get().Apply3D();
}

}  // extern "C"
