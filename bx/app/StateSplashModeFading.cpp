/*
 * Turns elapsed time into the picture's alpha. Activation resets the clock, Update advances it and
 * hands the alpha to the mode, and a negative alpha leads back to the loading state.
 */
#include "bx/app/StateSplashModeFading.h"

#include "bx/app/SplashMode.h"

const Wm3::Rtti StateSplashModeFading::TYPE("StateSplashModeFading", &StateSplashMode::TYPE);

namespace {

// The fade's bounds are single-precision values widened to double.
const double FADE_IN_END = 0.7f;
const double FADE_OUT_START = 2.3f;
const double SHOWN_END = 3.0;

}  // namespace

const Wm3::Rtti& StateSplashModeFading::GetType() const
{
    return TYPE;
}

void StateSplashModeFading::NotifyActivation(Wm3::ModeState*)
{
    mElapsed = 0.0;
    mSkipNextTime = true;
}

double StateSplashModeFading::GetAlpha(float fElapsed)
{
    const double t = fElapsed;
    // Rises linearly: 0.35 s gives 1 - 0.35 / 0.7 = 0.5.
    if (t < FADE_IN_END)
        return 1.0 - (0.7 - t) / 0.7;
    if (t < FADE_OUT_START)
        return 1.0;
    // Falls linearly: 2.65 s gives 0.35 / 0.7 = 0.5.
    if (t < SHOWN_END)
        return (3.0 - t) / 0.7;
    return -1.0;
}

void StateSplashModeFading::Update(double dFrameTime)
{
    // The first frame's time is not counted: it includes the picture's load.
    if (mSkipNextTime)
        mSkipNextTime = false;
    else
        mElapsed += dFrameTime;
    const double dAlpha = GetAlpha(static_cast<float>(mElapsed));
    if (dAlpha < 0.0)
    {
        // Returns before SetImageAlpha, so the negative end mark never reaches the picture.
        SetState(GetMode()->GetLoadingState());
        return;
    }
    GetMode()->SetImageAlpha(static_cast<float>(dAlpha));
}
