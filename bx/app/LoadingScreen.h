#pragma once

#include "base/core/String.h"
#include "base/core/TArray.h"
#include "platform/arbor/image/ScreenImage.h"
#include "platform/wm3/scene/Spatial.h"

// The picture the menus and races show while they load: a full-screen
// picture with a small emblem whose frames (the objects
// "loading_ani_0_shape" to "loading_ani_11_shape" of the emblem scene) are
// shown one at a time, stepping with the time given to Update.
class LoadingScreen : public Wm3::ScreenImage
{
public:
    // The picture of rkDefinition at its size; the emblem scene
    // rkFolder + "/" + rkName loaded at once through the engine's file access
    // (without it the screen is a plain picture); fRate frames per second.
    LoadingScreen(const Wm3::String& rkFolder, const Wm3::SlicedFileImageDefinition& rkDefinition,
                  const Wm3::String& rkName, float fRate);

    // Shows the emblem frame of time dTime (the frame before is hidden),
    // then the image's update.
    void Update(double dTime) override;

    int GetFrameQuantity() const { return mFrames.GetQuantity(); }
    int GetCurrentFrame() const { return mCurrentFrame; }
    Wm3::Spatial* GetFrame(int i) const { return mFrames[i]; }

    static constexpr int EMBLEM_FRAMES = 12;

private:
    Wm3::TArray<Wm3::Spatial*> mFrames;
    int mCurrentFrame;
    float mFrameRate;
};
