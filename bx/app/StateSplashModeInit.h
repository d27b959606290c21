#pragma once

#include "bx/app/StateSplashMode.h"

// First state: hands over to the loading state on its first update.
class StateSplashModeInit : public StateSplashMode
{
public:
    static const Wm3::Rtti TYPE;
    using StateSplashMode::StateSplashMode;
    const Wm3::Rtti& GetType() const override;
    void Update(double dFrameTime) override;
};
