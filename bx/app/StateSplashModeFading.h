#pragma once

#include "bx/app/StateSplashMode.h"

// Fades the current picture in (0.7 s), shows it (1.6 s) and fades it out
// (0.7 s), counting the frame time from the state's second frame; then the
// next picture.
class StateSplashModeFading : public StateSplashMode
{
public:
    static const Wm3::Rtti TYPE;
    using StateSplashMode::StateSplashMode;
    const Wm3::Rtti& GetType() const override;
    void Update(double dFrameTime) override;
    void NotifyActivation(Wm3::ModeState* pkPrevious) override;

    // The picture's alpha after fElapsed seconds of fading; negative past
    // the end (3 s), where the picture is done.
    static double GetAlpha(float fElapsed);

    double GetElapsed() const { return mElapsed; }

private:
    double mElapsed = 0.0;
    bool mSkipNextTime = true;
};
