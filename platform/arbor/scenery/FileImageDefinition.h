#pragma once

#include "base/core/String.h"
#include "platform/wm3/image/Image.h"
#include "platform/wm3/object/Pointer.h"

namespace Wm3 {

class FileIO;

// An image made of two picture files: the colours of the first and the
// alpha of the second (its alpha channel, sampled to the first's size).
// Without a first file the colours are white, at the second's size; without
// a second the first's alpha stays.
class FileImageDefinition
{
public:
    FileImageDefinition(const String& rkFileName, const String& rkAlphaFileName);

    const String& GetFileName() const { return m_kFileName; }
    const String& GetAlphaFileName() const { return m_kAlphaFileName; }

    // The image through the installation's files; null, with a log line
    // naming the file, when a named file is missing or cannot be decoded.
    Pointer<Image> CreateImage(const FileIO* pkFiles) const;

private:
    String m_kFileName;
    String m_kAlphaFileName;
};

}  // namespace Wm3
