/*
 * Supplies an application's default behaviour and passes the frame, events and GUI actions on to
 * the current mode. The start-up steps succeed, and the launcher and GUI factories return null.
 * SetMode installs the mode that HeartBeat then updates and draws; events reach it only if the GUI
 * system has not taken them. Loading and the renderer depend on ArkSystem::mpSystem and give null
 * without it.
 */
#include "platform/arbor/app/ArkApplication.h"

#include "base/log/Log.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/gui/GuiSystem.h"
#include "platform/arbor/mode/Mode.h"
#include "platform/arbor/mode/ObjectFile.h"
#include "platform/wm3/object/Stream.h"

namespace Wm3 {

ArkApplication::ArkApplication() : m_dAppTime(0.0), m_bFirstStart(false)
{
}

ArkApplication::~ArkApplication() = default;

bool ArkApplication::PreStartup(const FileIO&, Command&)
{
    // A failed load does not stop the start-up. WinLauncher reads the flag through IsFirstStart,
    // so this must run before its screens are shown.
    m_bFirstStart = !m_kSystemConfig.Load();
    if (m_bFirstStart)
        LogInfo("first start: no usable system configuration %s, using the defaults",
                static_cast<const char*>(m_kSystemConfig.GetFileName()));
    return true;
}

bool ArkApplication::Startup(ArkSystem*)
{
    return true;
}

bool ArkApplication::PostStartup(Command&)
{
    return true;
}

bool ArkApplication::IsFirstStart() const
{
    return m_bFirstStart;
}

Mode* ArkApplication::GetCurrentMode() const
{
    return m_kMode.Get();
}

Launcher* ArkApplication::CreateLauncher()
{
    return nullptr;
}

GuiSystem* ArkApplication::CreateGuiSystem(ArkSystem*)
{
    return nullptr;
}

std::unique_ptr<StringTable> ArkApplication::CreateStringTable(const FileIO&)
{
    return std::make_unique<StringTable>(nullptr);
}

void ArkApplication::ReleaseSounds()
{
}

void ArkApplication::HeartBeat(double dAppTime)
{
    // m_dAppTime starts at 0, so the first frame's time is all of dAppTime; later, calls at 10.00
    // and 10.02 give 0.02.
    const double dFrameTime = dAppTime - m_dAppTime;
    m_dAppTime = dAppTime;
    if (Mode* pkMode = GetCurrentMode())
        pkMode->Update(dFrameTime);
    // Asked for again because Update may have switched the mode; the one now current is drawn.
    if (Mode* pkMode = GetCurrentMode())
        pkMode->Draw();
}

void ArkApplication::HandleEvent(const Event& rkEvent)
{
    GuiSystem* pkGui = ArkSystem::mpSystem ? ArkSystem::mpSystem->GetGuiSystem() : nullptr;
    if (pkGui && pkGui->HandleEvent(rkEvent))
        return;
    if (Mode* pkMode = GetCurrentMode())
        pkMode->HandleEvent(rkEvent);
}

void ArkApplication::NotifyElementAction(GuiElement* pkElement)
{
    if (Mode* pkMode = GetCurrentMode())
        pkMode->NotifyElementAction(pkElement);
}

bool ArkApplication::ReplaceKeyPlaceholders(std::u16string&)
{
    return false;
}

Pointer<Object> ArkApplication::Load(const char* acPath)
{
    if (!ArkSystem::mpSystem)
    {
        LogError("no engine system to load %s from", acPath ? acPath : "");
        return nullptr;
    }
    Stream kStream;
    if (!LoadObjectFile(ArkSystem::mpSystem->GetFileIO(), acPath, kStream))
        return nullptr;
    if (kStream.GetObjectCount() == 0)
    {
        LogError("the object file %s holds no object", static_cast<const char*>(GetObjectFileName(acPath)));
        return nullptr;
    }
    // Only the first object is handed back, whatever else the file holds.
    return kStream.GetObjectAt(0);
}

Renderer* ArkApplication::GetRenderer() const
{
    return ArkSystem::mpSystem ? ArkSystem::mpSystem->GetRenderer() : nullptr;
}

void ArkApplication::SetMode(Mode* pkMode)
{
    // The callbacks do not test their pointers, so each must be run only for a real mode.
    m_kMode.Switch(
        pkMode, [](Mode* pkLeft) { pkLeft->NotifyDeactivation(); },
        [](Mode* pkEntered, Mode*) { pkEntered->NotifyActivation(); });
}

}  // namespace Wm3
