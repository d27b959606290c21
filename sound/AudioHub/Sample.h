#pragma once

#include "sound/AudioHub/FileSource.h"

namespace Sound {

// Sound data loaded whole from a file (WAV or Ogg Vorbis) before it plays.
class Sample : public FileSource
{
public:
    static const Wm3::Rtti TYPE;
    static Wm3::Object* Factory(Wm3::Stream& rkStream);

    Sample() = default;

    const Wm3::Rtti& GetType() const override;
    void Release() override;
};

}  // namespace Sound
