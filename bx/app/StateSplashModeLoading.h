#pragma once

#include "bx/app/StateSplashMode.h"

// Loads the next splash picture and fades it, or ends the splash with the
// menu mode when there is none.
class StateSplashModeLoading : public StateSplashMode
{
public:
    static const Wm3::Rtti TYPE;
    using StateSplashMode::StateSplashMode;
    const Wm3::Rtti& GetType() const override;
    void Update(double dFrameTime) override;
};
