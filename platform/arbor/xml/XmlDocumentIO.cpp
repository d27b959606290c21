/*
 * Loads, creates and saves XML documents, keeping installed files apart from those the program
 * writes itself. Installed ones are read through a FileIO and are never changed here. A writable
 * document carries its path as its value from loading or creation until SaveWritableXmlDocument
 * uses it as the destination. Loading and creating work as a pair: after a null from the load, the
 * caller can try CreateWritableXmlDocument, which checks for itself that nothing is at the path.
 */
#include "platform/arbor/xml/XmlDocumentIO.h"

#include "base/file/System.h"
#include "base/log/Log.h"
#include "platform/arbor/file/WrittenFiles.h"
#include "platform/arbor/xml/XmlParser.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

namespace Wm3 {

namespace {

// Whether the installed file, read as it is stored, begins like an XML
// document (after a UTF-8 byte-order mark and blanks).
bool IsPlainCopy(const char* path, const FileIO& files)
{
    std::vector<char> stored;
    if (!FileIO(files.GetDirectory(), FileIO::Storage::PLAIN).Load(path, stored, MAX_XML_BYTES))
        return false;
    const std::string_view text(stored.data(), stored.size());
    // For a mark, a line feed and '<', the search starts at 3 and finds '<' at 4; text of blanks
    // alone gives npos and counts as not plain.
    const size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    const size_t first = text.find_first_not_of(" \t\r\n", start);
    return first != std::string_view::npos && text[first] == '<';
}

}  // namespace

std::unique_ptr<TiXmlDocument> LoadXmlDocument(const char* path, const FileIO& files)
{
    std::vector<char> bytes;
    if (!files.Load(path, bytes, MAX_XML_BYTES))
    {
        LogError("could not read the XML document %s", path ? path : "");
        return nullptr;
    }
    std::unique_ptr<TiXmlDocument> document = ParseXmlDocument(bytes.data(), bytes.size(), path);
    // This second read only explains a failed parse in the log; the result stays null either way.
    if (!document && files.GetStorage() == FileIO::Storage::SCRAMBLED && IsPlainCopy(path, files))
        LogError("%s is not in its installed form: it holds plain XML where the installation stores it scrambled "
                 "(a copy of the data that was never installed?)",
                 path);
    return document;
}

std::unique_ptr<TiXmlDocument> LoadWritableXmlDocument(const char* path)
{
    if (!path || !path[0])
        return nullptr;
    RemoveStaleTemporaryFiles(path);
    struct stat status;
    if (::stat(path, &status) != 0)
    {
        if (errno == ENOENT)
            LogDebug("%s does not exist yet", path);
        else
            LogError("could not read %s: %s", path, std::strerror(errno));
        return nullptr;
    }
    // Reading a FIFO or a device would wait for a writer or never end.
    if (!S_ISREG(status.st_mode))
    {
        LogError("%s is not a regular file (a folder, a FIFO or a device); it is not read", path);
        return nullptr;
    }

    std::unique_ptr<TiXmlDocument> document;
    // A file that is too large leaves the document null and so joins the parse failures below,
    // which are moved aside. A failed read returns earlier and leaves the file where it is.
    if (static_cast<unsigned long long>(status.st_size) > MAX_XML_BYTES)
    {
        LogError("%s: not read (%lld bytes, more than the %zu bytes a document may have)", path,
                 static_cast<long long>(status.st_size), MAX_XML_BYTES);
    }
    else
    {
        char* block = nullptr;
        int size = 0;
        if (!System::Load(path, block, size))
        {
            LogError("could not read %s", path);
            return nullptr;
        }
        // Owns the loaded block, so it is released after the parse whether or not that succeeds.
        const std::unique_ptr<char[]> owned(block);
        document = ParseXmlDocument(block, static_cast<size_t>(size), path);
    }
    if (!document)
    {
        String aside;
        // Moving the file frees the path for CreateWritableXmlDocument; as long as the file is
        // still there, that function refuses.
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
    // lstat does not follow links, so a dangling symbolic link counts as existing here, although
    // stat in the load reports it as missing. An error other than ENOENT does not prove the path
    // is free, so it refuses as well.
    if (::lstat(path, &status) == 0 || errno != ENOENT)
    {
        LogError("%s exists but could not be loaded; it is not replaced", path);
        return nullptr;
    }
    auto document = std::make_unique<TiXmlDocument>(path);
    // LinkEndChild takes ownership of the declaration, and the document deletes it.
    document->LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    LogInfo("%s: starting a new document", path);
    return document;
}

bool SaveWritableXmlDocument(const TiXmlDocument& document)
{
    // The whole text is printed to memory first, so the file is written from a complete document
    // in one call.
    TiXmlPrinter printer;
    document.Accept(&printer);
    return WriteFileAtomically(document.Value(), printer.CStr(), printer.Size());
}

}  // namespace Wm3
