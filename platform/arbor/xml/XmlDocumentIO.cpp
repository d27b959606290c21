#include "platform/arbor/xml/XmlDocumentIO.h"

#include "base/file/System.h"
#include "base/log/Log.h"
#include "platform/arbor/file/WrittenFiles.h"
#include "platform/arbor/xml/XmlParser.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace Wm3 {

std::unique_ptr<TiXmlDocument> LoadXmlDocument(const char* path, const FileIO& files)
{
    std::vector<char> bytes;
    if (!files.Load(path, bytes))
    {
        LogError("could not read the XML document %s", path ? path : "");
        return nullptr;
    }
    return ParseXmlDocument(bytes.data(), bytes.size(), path);
}

std::unique_ptr<TiXmlDocument> LoadWritableXmlDocument(const char* path)
{
    if (!path || !path[0])
        return nullptr;
    struct stat status;
    if (::lstat(path, &status) != 0)
    {
        if (errno == ENOENT)
            LogDebug("%s does not exist yet", path);
        else
            LogError("could not read %s: %s", path, std::strerror(errno));
        return nullptr;
    }

    char* block = nullptr;
    int size = 0;
    if (!System::Load(path, block, size))
    {
        LogError("could not read %s", path);
        return nullptr;
    }
    const std::unique_ptr<char[]> owned(block);
    std::unique_ptr<TiXmlDocument> document = ParseXmlDocument(block, static_cast<size_t>(size), path);
    if (!document)
    {
        String aside;
        if (KeepFileAside(path, aside))
            LogError("%s could not be read as XML; it was kept as %s", path, static_cast<const char*>(aside));
        return nullptr;
    }
    document->SetValue(path);
    return document;
}

std::unique_ptr<TiXmlDocument> CreateWritableXmlDocument(const char* path)
{
    if (!path || !path[0])
        return nullptr;
    struct stat status;
    if (::lstat(path, &status) == 0 || errno != ENOENT)
    {
        LogError("%s exists but could not be loaded; it is not replaced", path);
        return nullptr;
    }
    auto document = std::make_unique<TiXmlDocument>(path);
    document->LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    LogInfo("%s: starting a new document", path);
    return document;
}

bool SaveWritableXmlDocument(const TiXmlDocument& document)
{
    TiXmlPrinter printer;
    document.Accept(&printer);
    return WriteFileAtomically(document.Value(), printer.CStr(), printer.Size());
}

}  // namespace Wm3
