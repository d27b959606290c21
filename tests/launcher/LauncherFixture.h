#pragma once

#include "launcher/WinLauncher.h"
#include "tests/launcher/LauncherTestKit.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// A settings window on the headless back end, in a scratch working directory
// (where the system configuration is saved), with the demo's strings and
// picture.
class LauncherFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a new launcher of that first-start mode with the steps (IdleScript).
    int Run(int iFirstStartMode, std::vector<std::function<void()>> kSteps);

    static HWND Window() { return GetActiveWindow(); }
    // A control of the current screen by its text, failing the test when
    // there is none.
    static HWND Button(const std::u16string& rkText);

    Wm3::SystemConfigBase& Config() { return *m_kApplication.GetSystemConfig(); }

    ScratchDirectory m_kScratch;
    std::string m_kOldDirectory;
    TestApplication m_kApplication;
    HeadlessInput m_kInput;
    std::unique_ptr<WinLauncher> m_pkLauncher;
};
