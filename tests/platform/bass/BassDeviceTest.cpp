/*
 * Checks the device list, the start and stop rules of the sound library, and the error codes for
 * sample data it cannot load. One output can be open at a time, so each successful BASS_Init is
 * paired with a BASS_Free before the next. A failing call returns false, zero or null, and the
 * checks read BASS_ErrorGetCode straight after it.
 */
#include "platform/bass/Bass.h"
#include "platform/bass/BassLoopback.h"
#include "tests/support/SoundSignals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(BassDeviceTest, DevicesAndInitErrors)
{
    EXPECT_STREQ(BASS_GetDeviceDescription(0), "No sound");
    EXPECT_STREQ(BASS_GetDeviceDescription(2), "Loopback");
    EXPECT_EQ(BASS_GetDeviceDescription(3), nullptr);

    EXPECT_FALSE(BASS_Init(7, 44100, 0, nullptr, nullptr));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_DEVICE);
    // No device has been opened yet, as the call before failed, so there is nothing to free.
    EXPECT_FALSE(BASS_Free());
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NOT_INITIALISED);

    ASSERT_TRUE(BASS_Init(BASS_DEVICE_NO_SOUND, 22050, 0, nullptr, nullptr));
    // Asking for a different device does not help: the open one must be freed first.
    EXPECT_FALSE(BASS_Init(BASS_DEVICE_LOOPBACK, 22050, 0, nullptr, nullptr));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ALREADY);
    // Only the loopback device renders into memory.
    float afFrames[8];
    EXPECT_FALSE(BassLoopbackRender(afFrames, 4));
    BASS_INFO kInfo{};
    ASSERT_TRUE(BASS_GetInfo(&kInfo));
    EXPECT_GT(kInfo.FreeSampleSlots, 64u);
    // Also lets the next test in this process open its own device.
    EXPECT_TRUE(BASS_Free());
}

TEST(BassDeviceTest, BadFilesGiveTheErrorCodeAndNoSample)
{
    ASSERT_TRUE(BASS_Init(BASS_DEVICE_LOOPBACK, 44100, BASS_FLAG_INIT_3D, nullptr, nullptr));
    const std::vector<float> kTone = SoundSignals::Sine(440.0f, 0.5f, 44100);
    std::vector<unsigned char> kWav = SoundSignals::EncodeWav(kTone, 44100);
    std::vector<unsigned char> kOgg = SoundSignals::EncodeOgg(kTone, 44100);
    std::vector<unsigned char> kGarbage(1000);
    // A fixed byte pattern, starting 11, 48, 85, so each run tries the same garbage.
    for (size_t i = 0; i < kGarbage.size(); ++i)
        kGarbage[i] = static_cast<unsigned char>(i * 37 + 11);
    struct Case
    {
        std::string Name;
        std::vector<unsigned char> Bytes;
    };
    // The truncated rows come from the same encoded bytes that load whole further down, so the
    // missing part is what makes them fail. A sample that is cut short is refused and not loaded
    // in part.
    const Case akCases[] = {{"empty", {}},
                            {"garbage", kGarbage},
                            {"wav header only", std::vector<unsigned char>(kWav.begin(), kWav.begin() + 30)},
                            {"wav cut short", std::vector<unsigned char>(kWav.begin(), kWav.begin() + kWav.size() / 2)},
                            {"ogg cut short", std::vector<unsigned char>(kOgg.begin(), kOgg.begin() + kOgg.size() / 2)}};
    for (const Case& rkCase : akCases)
    {
        EXPECT_EQ(BASS_SampleLoad(true, rkCase.Bytes.data(), 0, static_cast<DWORD>(rkCase.Bytes.size()), 1, 0), 0u)
            << rkCase.Name;
        EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILE_FORMAT) << rkCase.Name;
    }
    // Whole files load; a limit below 1 does not.
    EXPECT_NE(BASS_SampleLoad(true, kWav.data(), 0, static_cast<DWORD>(kWav.size()), 1, 0), 0u);
    EXPECT_NE(BASS_SampleLoad(true, kOgg.data(), 0, static_cast<DWORD>(kOgg.size()), 1, 0), 0u);
    EXPECT_EQ(BASS_SampleLoad(true, kWav.data(), 0, static_cast<DWORD>(kWav.size()), 0, 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_PARAMETER);
    // With false as the first argument the second is a path, so a missing file gives the open
    // error and not the format error.
    EXPECT_EQ(BASS_SampleLoad(false, "sounds/a.wav", 0, 0, 1, 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILE_OPEN);
    // Needed before the second BASS_Init, which would otherwise fail with BASS_ERROR_ALREADY.
    BASS_Free();

    // 3D samples need a 3D output.
    ASSERT_TRUE(BASS_Init(BASS_DEVICE_LOOPBACK, 44100, 0, nullptr, nullptr));
    EXPECT_EQ(BASS_SampleLoad(true, kWav.data(), 0, static_cast<DWORD>(kWav.size()), 1, BASS_FLAG_3D), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NO_3D);
    BASS_Free();
}

}  // namespace
