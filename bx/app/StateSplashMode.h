#pragma once

#include "platform/arbor/mode/ModeState.h"

class SplashMode;

// Base of the splash mode's states: each knows its mode as the splash mode.
class StateSplashMode : public Wm3::ModeState
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateSplashMode(SplashMode* pkMode);

    const Wm3::Rtti& GetType() const override;

    SplashMode* GetMode() const;
    // Switches the owning mode's state at once.
    void SetState(Wm3::ModeState* pkState) const;
};
