#pragma once

#include "platform/wm3/object/Object.h"

namespace Sound {

struct SourceInfo;
class SoundRenderer;

// Loads the data of one source for the renderer. Loaders come from the
// engine's loader factory: they read the source's file, hand its bytes to
// CopyData and set finished, or set failed.
class Loader : public Wm3::Object
{
public:
    ~Loader() override;

    virtual bool LoadingFailed() const { return m_bFailed; }
    virtual bool LoadingFinished() const { return m_bFinished; }

protected:
    Loader(SourceInfo* pkSourceInfo, SoundRenderer* pkRenderer);

    SourceInfo* m_pkSourceInfo;
    SoundRenderer* m_pkRenderer;
    bool m_bFailed;
    bool m_bFinished;
};

}  // namespace Sound
