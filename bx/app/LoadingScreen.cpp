/*
 * Builds a full-screen sliced picture and hangs an animated emblem scene under its node. The
 * constructor loads the scene, collects the frame objects it finds and hides them all; Update then
 * keeps one of them visible, picked from the time and the frame rate. If the scene or its frames
 * are missing, the frame list stays empty and Update only drives the picture.
 */
#include "bx/app/LoadingScreen.h"

#include <cstdio>

#include "base/core/FloatToInt.h"
#include "bx/app/SplashMode.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/loading/StreamLoader.h"
#include "platform/wm3/scene/ZBufferState.h"

namespace {

const float EMBLEM_SCALE = 0.06f;
const Wm3::Vector3<float> EMBLEM_POSITION(0.47f, 0.86f, 0.0f);

}  // namespace

LoadingScreen::LoadingScreen(const Wm3::String& rkFolder, const Wm3::SlicedFileImageDefinition& rkDefinition,
                             const Wm3::String& rkName, float fRate)
    : ScreenImage(rkDefinition, 0, 0, rkDefinition.GetWidth(), rkDefinition.GetHeight(), SplashMode::SLICE_SIZE),
      mFrames(1, 1), mCurrentFrame(0), mFrameRate(fRate)
{
    std::shared_ptr<Wm3::StreamLoader> pkLoader;
    if (Wm3::ArkSystem::mpSystem)
        pkLoader = Wm3::StreamLoader::Load(rkFolder + "/" + rkName, Wm3::ArkSystem::mpSystem->GetFileIO());
    Wm3::Object* pkFirst = pkLoader && pkLoader->LoadingFinished() ? pkLoader->GetObjectAt(0) : nullptr;
    if (pkFirst && pkFirst->GetType().IsDerived(Wm3::Spatial::TYPE))
    {
        auto* pkScene = static_cast<Wm3::Spatial*>(pkFirst);
        // With the depth test and depth writes both off, the emblem is neither hidden by the depth
        // of the picture nor leaves depth of its own.
        auto* pkZBuffer = new Wm3::ZBufferState;
        pkZBuffer->Enabled = false;
        pkZBuffer->Writable = false;
        pkScene->SetGlobalState(pkZBuffer);
        pkScene->Local.SetUniformScale(EMBLEM_SCALE);
        pkScene->Local.SetTranslate(EMBLEM_POSITION);
        // A missing frame is skipped and the list closes up, so list indices can differ from the
        // numbers in the names. The list holds plain pointers into the scene attached below.
        for (int i = 0; i < EMBLEM_FRAMES; ++i)
        {
            char acName[32];
            std::snprintf(acName, sizeof(acName), "loading_ani_%d_shape", i);
            Wm3::Object* pkFrame = pkScene->GetObjectByName(acName);
            if (pkFrame && pkFrame->GetType().IsDerived(Wm3::Spatial::TYPE))
            {
                static_cast<Wm3::Spatial*>(pkFrame)->ForceCull = true;
                mFrames.Append(static_cast<Wm3::Spatial*>(pkFrame));
            }
        }
        GetNode()->AttachChild(pkScene);
    }
    // Every frame is culled at this point, so this first update is what makes one visible.
    Update(1.0);
}

void LoadingScreen::Update(double dTime)
{
    const int iFrames = mFrames.GetQuantity();
    if (iFrames > 0)
    {
        mFrames[mCurrentFrame]->ForceCull = true;
        // Time wraps around the frames found: at 12 frames per second with 12 frames, 1.25 seconds
        // gives 15 % 12 = frame 3.
        mCurrentFrame = FloatToInt(dTime * static_cast<double>(mFrameRate)) % iFrames;
        // The list clamps the index (a negative time shows frame 0).
        mFrames[mCurrentFrame]->ForceCull = false;
    }
    ScreenImage::Update(dTime);
}
