#pragma once

#include "platform/bass/Bass.h"
#include "tests/support/SoundSignals.h"

#include <gtest/gtest.h>

#include <vector>

// The audio library initialised on its loopback device for one test, with
// helpers to load test sounds and render seconds of output.
class LoopbackFixture : public ::testing::Test
{
protected:
    static constexpr int kRate = 44100;

    void SetUp() override;
    void TearDown() override;

    // A sample of the file image, or 0 (a test failure).
    HSAMPLE Load(const std::vector<unsigned char>& rkFile, DWORD uiFlags, DWORD uiMax = 4);
    // A sine sample of fSeconds at fFrequency Hz.
    HSAMPLE LoadSine(float fFrequency, float fSeconds, DWORD uiFlags, DWORD uiMax = 4);
    // Renders fSeconds of the loopback device.
    SoundSignals::Render RenderSeconds(double dSeconds);
    // Seconds to frames of the output.
    static int Frames(double dSeconds) { return static_cast<int>(dSeconds * kRate); }
};
