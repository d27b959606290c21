/*
 * Owns the three splash states and the current picture, and provides the steps the states call.
 * Activation enters the init state, which passes to loading; LoadNextImage supplies a picture for
 * the fading state, which drives its alpha and returns to loading until no picture is left. The
 * count of loaded pictures carries the position in the row from one load to the next.
 */
#include "bx/app/SplashMode.h"

#include <string>

#include "base/log/Log.h"
#include "bx/app/BX.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/event/KeyEvent.h"
#include "platform/arbor/image/TextureReplacement.h"
#include "platform/wm3/renderer/Renderer.h"

SplashMode::SplashMode()
    : mpInit(std::make_unique<StateSplashModeInit>(this)), mpLoading(std::make_unique<StateSplashModeLoading>(this)),
      mpFading(std::make_unique<StateSplashModeFading>(this)), mImageCount(0)
{
}

SplashMode::~SplashMode()
{
    // The states go before the base: none stays current without notice.
    SetState(nullptr);
}

void SplashMode::NotifyActivation()
{
    SetState(mpInit.get());
    mImageCount = 0;
}

void SplashMode::NotifyDeactivation()
{
    mpImage.reset();
}

void SplashMode::Draw()
{
    if (mpImage && Wm3::ArkSystem::mpSystem)
        mpImage->Draw(Wm3::ArkSystem::mpSystem->GetRenderer());
}

void SplashMode::HandleEvent(const Wm3::Event& rkEvent)
{
    if (rkEvent.IsDerived(Wm3::KeyEvent::TYPE))
    {
        Wm3::LogInfo("splash ended by key %d", static_cast<const Wm3::KeyEvent&>(rkEvent).GetKeyCode());
        EnterMenuMode();
    }
}

bool SplashMode::LoadNextImage()
{
    // The old picture goes first, so two are not held at once and none remains when the row has
    // ended.
    mpImage.reset();
    Wm3::ArkSystem* pkSystem = Wm3::ArkSystem::mpSystem;
    BX* pkBX = pkSystem ? static_cast<BX*>(pkSystem->GetApplication()) : nullptr;
    if (!pkBX || !pkBX->GetBxAppConfig())
        return false;
    // Keys count from 1: with no picture loaded yet the key is "splash1", after two it is
    // "splash3".
    const std::string kKey = "splash" + std::to_string(mImageCount + 1);
    Wm3::SlicedFileImageDefinition kDefinition(pkSystem->GetScreenWidth(), pkSystem->GetScreenHeight());
    Wm3::TextureReplacement::Apply(pkBX->GetBxAppConfig()->GetTextureReplacements(), pkBX->GetAppContext(),
                                   kKey.c_str(), kDefinition);
    // The definition starts without a file, so an empty name here means that no replacement was
    // found for the key.
    if (kDefinition.GetFile().GetLength() == 0)
        return false;
    mpImage = std::make_unique<Wm3::ScreenImage>(kDefinition, 0, 0, pkSystem->GetScreenWidth(),
                                                 pkSystem->GetScreenHeight(), SLICE_SIZE);
    Wm3::Renderer* pkRenderer = pkSystem->GetRenderer();
    mpImage->Bind(pkRenderer);
    mpImage->SetAlpha(0.0f);
    // Outstanding renderer work and tasks are dealt with here, before the fade begins, not in the
    // middle of it.
    if (pkRenderer)
        pkRenderer->FinishPendingWork();
    pkSystem->GetTaskManager().Flush();
    ++mImageCount;
    return true;
}

void SplashMode::SetImageAlpha(float fAlpha)
{
    if (mpImage)
        mpImage->SetAlpha(fAlpha);
}

void SplashMode::EnterMenuMode()
{
    if (Wm3::ArkSystem* pkSystem = Wm3::ArkSystem::mpSystem)
    {
        if (BX* pkBX = static_cast<BX*>(pkSystem->GetApplication()))
            pkBX->SetMode(pkBX->mpMenuMode.get());
    }
}
