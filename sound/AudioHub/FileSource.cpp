/*
 * Adds the file path to what a source stores and to the sizes it reports. Load and Save both
 * handle the source record first and the path after it, so their orders must match.
 */
#include "sound/AudioHub/FileSource.h"

namespace Sound {

FileSource::FileSource() : m_bAbsolutePath(false) {}

void FileSource::Load(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink)
{
    Source::Load(rkStream, pkLink);
    rkStream.Read(m_kPath);
}

void FileSource::Save(Wm3::Stream& rkStream) const
{
    Source::Save(rkStream);
    rkStream.Write(m_kPath);
}

int FileSource::GetMemoryUsed() const
{
    return Source::GetMemoryUsed() + static_cast<int>(sizeof(FileSource) - sizeof(Source)) + m_kPath.GetLength();
}

int FileSource::GetDiskUsed() const
{
    // A 7-byte path takes 4 + 7 = 11 bytes.
    return Source::GetDiskUsed() + 4 + m_kPath.GetLength();
}

}  // namespace Sound
