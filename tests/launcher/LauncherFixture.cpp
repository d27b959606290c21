/*
 * Gives each launcher test a scratch working directory and a headless back end with known modes
 * and work area, then runs the launcher with scripted steps.
 */
#include "tests/launcher/LauncherFixture.h"

#include "platform/win/WinLayer.h"

#include <unistd.h>

#include <climits>

void LauncherFixture::SetUp()
{
    char acDirectory[PATH_MAX];
    ASSERT_NE(getcwd(acDirectory, sizeof(acDirectory)), nullptr);
    m_kOldDirectory = acDirectory;
    ASSERT_EQ(chdir(m_kScratch.GetPath().c_str()), 0);
    Win::HeadlessBackend* pkBackend = Win::UseHeadlessBackend();
    ASSERT_NE(pkBackend, nullptr);
    pkBackend->SetDisplayModes(Win::HeadlessBackend::GetDefaultModes());
    pkBackend->SetWorkArea(RECT{0, 0, 1280, 1024});
    pkBackend->SetDisplayAvailable(true);
}

void LauncherFixture::TearDown()
{
    // The launcher goes while the scratch directory is still current, so nothing it does on the
    // way out lands elsewhere.
    m_pkLauncher.reset();
    ASSERT_EQ(chdir(m_kOldDirectory.c_str()), 0);
}

int LauncherFixture::Run(int iFirstStartMode, std::vector<std::function<void()>> kSteps)
{
    m_pkLauncher = std::make_unique<WinLauncher>("textures/launcher.jpg", iFirstStartMode);
    // Must exist before Run starts, since the steps run from its idle handler.
    IdleScript kScript(std::move(kSteps));
    return m_pkLauncher->Run(nullptr, &GetDemoStrings(), &m_kApplication, &GetDemoFiles());
}

HWND LauncherFixture::Button(const std::u16string& rkText)
{
    HWND hButton = FindControl(Window(), u"BUTTON", rkText);
    // Records the failure and goes on, so the caller can still receive null.
    EXPECT_NE(hButton, nullptr) << "no button " << std::string(rkText.begin(), rkText.end());
    return hButton;
}
