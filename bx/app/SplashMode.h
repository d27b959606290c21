#pragma once

#include <memory>

#include "bx/app/StateSplashModeFading.h"
#include "bx/app/StateSplashModeInit.h"
#include "bx/app/StateSplashModeLoading.h"
#include "platform/arbor/image/ScreenImage.h"
#include "platform/arbor/mode/Mode.h"

// The first mode of the game: the installation's splash pictures "splash1",
// "splash2", ... (texture replacements of AppConfig.xml; the first key
// without a picture ends the row) one after another, each faded in and out
// over the whole screen, then the menu mode. Any key press or release goes
// to the menu mode at once.
class SplashMode : public Wm3::Mode
{
public:
    SplashMode();
    ~SplashMode() override;

    void Draw() override;
    void HandleEvent(const Wm3::Event& rkEvent) override;
    // Starts over: the Init state, no picture shown yet.
    void NotifyActivation() override;
    // Lets go of the current picture.
    void NotifyDeactivation() override;

    // For the states: the next picture, loaded and bound with alpha 0, as
    // the current one (true), or none (false: the splash is over).
    bool LoadNextImage();
    void SetImageAlpha(float fAlpha);
    // Makes the game's menu mode current (no mode while the game has none).
    void EnterMenuMode();

    StateSplashModeLoading* GetLoadingState() const { return mpLoading.get(); }
    StateSplashModeFading* GetFadingState() const { return mpFading.get(); }
    Wm3::ScreenImage* GetImage() const { return mpImage.get(); }
    int GetImageCount() const { return mImageCount; }

    // The longest side of the textures a picture is cut into.
    static constexpr int SLICE_SIZE = 256;

private:
    std::unique_ptr<StateSplashModeInit> mpInit;
    std::unique_ptr<StateSplashModeLoading> mpLoading;
    std::unique_ptr<StateSplashModeFading> mpFading;
    std::unique_ptr<Wm3::ScreenImage> mpImage;
    int mImageCount;
};
