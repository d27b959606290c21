#include "platform/arbor/app/ArkSystem.h"

#include "base/log/Log.h"
#include "base/watchdog/Watchdog.h"
#include "platform/arbor/app/ArkApplication.h"
#include "platform/arbor/config/StringTable.h"
#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/network/Network.h"
#include "platform/wm3/renderer/NullRenderer.h"

namespace Wm3 {

ArkSystem* ArkSystem::mpSystem = nullptr;

ArkSystem::ArkSystem(const char* acInstallDirectory, Watchdog* pkWatchdog)
    : m_kFileIO(acInstallDirectory, FileIO::Storage::SCRAMBLED), m_pkWatchdog(pkWatchdog),
      m_pkApplication(nullptr), m_pkNetwork(std::make_unique<Network>()), m_bHasDisplay(false), m_bShutdownRequested(false), m_iExitCode(0)
{
    mpSystem = this;
}

ArkSystem::~ArkSystem()
{
    if (mpSystem == this)
        mpSystem = nullptr;
}

void ArkSystem::SetStringTable(std::unique_ptr<StringTable> pkStringTable)
{
    m_pkStringTable = std::move(pkStringTable);
}

bool ArkSystem::CreateDisplay(const DisplayMode& rkMode, const BufferParams& rkParams)
{
    m_kDisplayMode = rkMode;
    m_kBufferParams = rkParams;
    m_bHasDisplay = true;
    m_pkRenderer = std::make_unique<NullRenderer>();
    LogInfo("display %dx%d, %d bits, %d Hz, %s, colour format %d (headless: nothing is shown)", rkMode.Width,
            rkMode.Height, rkMode.BitsPerPixel, rkMode.RefreshRate, rkMode.Fullscreen ? "full screen" : "windowed",
            rkParams.ColorFormat);
    return true;
}

void ArkSystem::Shutdown(int iExitCode, const char* acReason)
{
    if (m_bShutdownRequested)
    {
        LogInfo("shutdown (%d) ignored, one is under way: %s", iExitCode, acReason ? acReason : "");
        return;
    }
    m_bShutdownRequested = true;
    m_iExitCode = iExitCode;
    LogInfo("shutdown (%d): %s", iExitCode, acReason ? acReason : "");
}

void ArkSystem::RunFrame(double dAppTime)
{
    m_pkNetwork->Update(m_pkApplication);
    if (m_pkApplication)
        m_pkApplication->HeartBeat(dAppTime);
    if (m_pkWatchdog)
        m_pkWatchdog->Update();
}

int ArkSystem::GetKeyCode(int iDevice, int iKeyCode)
{
    return GetKeyBinding(iDevice, iKeyCode);
}

int ArkSystem::GetCharKeyCode(char cCharacter)
{
    return GetCharKeyBinding(cCharacter);
}

}  // namespace Wm3
