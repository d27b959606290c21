/*
 * Gives the splash states typed access to their mode. The constructor accepts only a SplashMode,
 * which makes the downcast in GetMode valid.
 */
#include "bx/app/StateSplashMode.h"

#include "bx/app/SplashMode.h"

const Wm3::Rtti StateSplashMode::TYPE("StateSplashMode", &Wm3::ModeState::TYPE);

StateSplashMode::StateSplashMode(SplashMode* pkMode) : ModeState(pkMode)
{
}

const Wm3::Rtti& StateSplashMode::GetType() const
{
    return TYPE;
}

SplashMode* StateSplashMode::GetMode() const
{
    return static_cast<SplashMode*>(ModeState::GetMode());
}

void StateSplashMode::SetState(Wm3::ModeState* pkState) const
{
    GetMode()->SetState(pkState);
}
