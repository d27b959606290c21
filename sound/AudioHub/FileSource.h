#pragma once

#include "sound/AudioHub/Source.h"

namespace Sound {

// What a sample and a stream source share: the path of the file their data
// comes from (read by the engine's loader factory) and whether it is an
// absolute path (set by code, never stored). The path follows the source
// record as a text (int32 length, bytes).
class FileSource : public Source
{
public:
    void SetPath(const Wm3::String& rkPath) { m_kPath = rkPath; }
    const Wm3::String& GetPath() const { return m_kPath; }
    void SetAbsolutePath(bool bAbsolute) { m_bAbsolutePath = bAbsolute; }
    bool IsAbsolutePath() const { return m_bAbsolutePath; }

    void Load(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink) override;
    void Save(Wm3::Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

protected:
    FileSource();

private:
    Wm3::String m_kPath;
    bool m_bAbsolutePath;
};

}  // namespace Sound
