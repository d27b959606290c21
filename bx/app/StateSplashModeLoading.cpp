/*
 * Tries one picture per Update: success leads to the fading state, and failure ends the splash in
 * the menu mode.
 */
#include "bx/app/StateSplashModeLoading.h"

#include "bx/app/SplashMode.h"

const Wm3::Rtti StateSplashModeLoading::TYPE("StateSplashModeLoading", &StateSplashMode::TYPE);

const Wm3::Rtti& StateSplashModeLoading::GetType() const
{
    return TYPE;
}

void StateSplashModeLoading::Update(double)
{
    if (GetMode()->LoadNextImage())
        SetState(GetMode()->GetFadingState());
    else
        GetMode()->EnterMenuMode();
}
