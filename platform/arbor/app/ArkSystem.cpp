/*
 * Holds the state the running program shares and moves each frame through its parts. Input enters
 * by PostEvent, which records keys and mouse before passing the event on. RunFrame then gives
 * loading, network, application, GUI, sound and watchdog their turn in that order. Shutdown only
 * leaves a request, which the main loop has to look for between frames. Mouse position and time
 * saved late in one frame are what the next one measures from.
 */
#include "platform/arbor/app/ArkSystem.h"

#include "base/log/Log.h"
#include "base/watchdog/Watchdog.h"
#include "platform/arbor/app/ArkApplication.h"
#include "platform/arbor/app/Launcher.h"
#include "platform/arbor/app/WindowDriver.h"
#include "platform/arbor/config/StringTable.h"
#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/gui/GuiSystem.h"
#include "platform/arbor/event/KeyEvent.h"
#include "platform/arbor/event/MouseEvent.h"
#include "platform/arbor/sound/SoundSystem.h"
#include "platform/arbor/network/Network.h"
#include "platform/wm3/renderer/NullRenderer.h"

namespace Wm3 {

ArkSystem* ArkSystem::mpSystem = nullptr;

ArkSystem::ArkSystem(const char* acInstallDirectory, Watchdog* pkWatchdog)
    : m_kFileIO(acInstallDirectory, FileIO::Storage::SCRAMBLED), m_pkWatchdog(pkWatchdog),
      m_pkApplication(nullptr), m_pkNetwork(std::make_unique<Network>()), m_pkWindowDriver(nullptr),
      m_dLastFrameTime(0.0), m_iMouseX(0), m_iMouseY(0), m_iFrameMouseX(0), m_iFrameMouseY(0), m_bHasDisplay(false), m_bShutdownRequested(false),
      m_iExitCode(0)
{
    mpSystem = this;
}

// The GUI goes and the loading tasks finish while mpSystem still points here, so code they run can
// reach the system. The other members follow in reverse order of declaration.
ArkSystem::~ArkSystem()
{
    m_pkGuiSystem.reset();
    // Loading tasks finish before what they load into goes.
    m_kTaskManager.Flush();
    // A system made later has taken the pointer over and keeps it.
    if (mpSystem == this)
        mpSystem = nullptr;
}

void ArkSystem::SetLauncher(std::unique_ptr<Launcher> pkLauncher)
{
    m_pkLauncher = std::move(pkLauncher);
}

void ArkSystem::SetGuiSystem(std::unique_ptr<GuiSystem> pkGuiSystem)
{
    m_pkGuiSystem = std::move(pkGuiSystem);
}

void ArkSystem::SetStringTable(std::unique_ptr<StringTable> pkStringTable)
{
    m_pkStringTable = std::move(pkStringTable);
}

bool ArkSystem::CreateDisplay(const DisplayMode& rkMode, const BufferParams& rkParams)
{
    m_kDisplayMode = rkMode;
    m_kBufferParams = rkParams;
    // Full screen needs a mode the display lists; the settings window knows
    // them. Without one the display opens in a window.
    if (rkMode.Fullscreen && m_pkLauncher && !m_pkLauncher->SetFullscreen(rkMode))
    {
        LogWarning("full screen %dx%d, %d bits, %d Hz is not available; the display opens in a window", rkMode.Width,
                   rkMode.Height, rkMode.BitsPerPixel, rkMode.RefreshRate);
        // Only the kept copies change, both flags together, so that the mode and the buffer
        // parameters used below agree. Without a settings window this check is skipped and full
        // screen is passed on as asked.
        m_kDisplayMode.Fullscreen = false;
        m_kBufferParams.Fullscreen = false;
    }
    const char* acWhere = "(headless: nothing is shown)";
    if (m_pkWindowDriver)
    {
        m_pkRenderer = m_pkWindowDriver->OpenDisplay(m_kDisplayMode, m_kBufferParams);
        acWhere = "in a window";
    }
    else
    {
        m_pkRenderer = std::make_unique<NullRenderer>();
        m_pkRenderer->SetScreenSize(m_kDisplayMode.Width, m_kDisplayMode.Height);
    }
    m_bHasDisplay = m_pkRenderer != nullptr;
    if (m_bHasDisplay)
        LogInfo("display %dx%d, %d bits, %d Hz, %s, colour format %d %s", m_kDisplayMode.Width, m_kDisplayMode.Height,
                m_kDisplayMode.BitsPerPixel, m_kDisplayMode.RefreshRate,
                m_kDisplayMode.Fullscreen ? "full screen" : "windowed", m_kBufferParams.ColorFormat, acWhere);
    return m_bHasDisplay;
}

void ArkSystem::SetScreenSize(int iWidth, int iHeight)
{
    // Recorded even before a renderer or GUI exists; GetMouseMovement divides by this size.
    m_kDisplayMode.Width = iWidth;
    m_kDisplayMode.Height = iHeight;
    if (m_pkRenderer)
        m_pkRenderer->SetScreenSize(iWidth, iHeight);
    if (m_pkGuiSystem)
        m_pkGuiSystem->SetScreenSize(iWidth, iHeight);
}

void ArkSystem::PostEvent(const Event& rkEvent)
{
    // State is recorded before the event is handed on, so a handler that calls IsKeyDown or
    // GetMouseX finds this event already counted. Keys are kept in a set: repeated presses count
    // once and one release clears them.
    if (rkEvent.IsDerived(KeyEvent::TYPE))
    {
        const auto& rkKey = static_cast<const KeyEvent&>(rkEvent);
        if (rkKey.IsReleased())
            m_kKeysDown.erase(rkKey.GetKeyCode());
        else
            m_kKeysDown.insert(rkKey.GetKeyCode());
    }
    else if (rkEvent.IsDerived(MouseEvent::TYPE))
    {
        const auto& rkMouse = static_cast<const MouseEvent&>(rkEvent);
        m_iMouseX = rkMouse.GetX();
        m_iMouseY = rkMouse.GetY();
    }
    if (m_pkApplication)
        m_pkApplication->HandleEvent(rkEvent);
}

void ArkSystem::Shutdown(int iExitCode, const char* acReason)
{
    // The first code stays: after Shutdown(3, ...) a later Shutdown(0, ...) leaves GetExitCode at
    // 3.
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
    m_kTaskManager.Update();
    m_pkNetwork->Update(m_pkApplication);
    if (m_pkApplication)
        m_pkApplication->HeartBeat(dAppTime);
    if (m_pkGuiSystem)
    {
        // The saved time is still the previous frame's here: 0.50 after 0.48 gives 0.02 s. The
        // first frame counts from 0.
        m_pkGuiSystem->Update(dAppTime - m_dLastFrameTime);
        m_pkGuiSystem->Draw(m_pkRenderer.get());
    }
    m_dLastFrameTime = dAppTime;
    if (SoundSystem::mpSound)
        SoundSystem::mpSound->RunFrame(dAppTime);
    if (m_pkWatchdog)
        m_pkWatchdog->Update();
    // Saved last, so that movement posted between two frames is still visible to the next heart
    // beat and GUI update.
    m_iFrameMouseX = m_iMouseX;
    m_iFrameMouseY = m_iMouseY;
}

void ArkSystem::GetMouseMovement(float& rfX, float& rfY) const
{
    const int iWidth = GetScreenWidth();
    const int iHeight = GetScreenHeight();
    // Moving from 400 to 480 on a width of 800 gives 80 / 800 = 0.1. The casts prevent a
    // whole-number division, which would give 0, and a width of 0 is never divided by.
    rfX = iWidth > 0 ? static_cast<float>(m_iMouseX - m_iFrameMouseX) / static_cast<float>(iWidth) : 0.0f;
    rfY = iHeight > 0 ? static_cast<float>(m_iMouseY - m_iFrameMouseY) / static_cast<float>(iHeight) : 0.0f;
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
