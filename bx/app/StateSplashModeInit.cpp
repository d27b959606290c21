/*
 * Moves on to the loading state from Update, so activating the splash does not itself load a
 * picture.
 */
#include "bx/app/StateSplashModeInit.h"

#include "bx/app/SplashMode.h"

const Wm3::Rtti StateSplashModeInit::TYPE("StateSplashModeInit", &StateSplashMode::TYPE);

const Wm3::Rtti& StateSplashModeInit::GetType() const
{
    return TYPE;
}

void StateSplashModeInit::Update(double)
{
    SetState(GetMode()->GetLoadingState());
}
