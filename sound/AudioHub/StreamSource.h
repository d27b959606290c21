#pragma once

#include "sound/AudioHub/FileSource.h"

namespace Sound {

// Sound data streamed from a file while it plays; neither renderer plug-in
// plays it (their stream loading does nothing).
class StreamSource : public FileSource
{
public:
    static const Wm3::Rtti TYPE;
    static Wm3::Object* Factory(Wm3::Stream& rkStream);

    StreamSource() = default;

    const Wm3::Rtti& GetType() const override;
};

}  // namespace Sound
