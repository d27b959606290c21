#pragma once

#include "platform/arbor/file/FileIO.h"

#include <tinyxml.h>

#include <memory>

namespace Wm3 {

// XML documents of the installation and of the program's own files. Every
// document is UTF-8 and goes through ParseXmlDocument (XmlParser.h).

// An installed document of at most MAX_XML_BYTES (XmlParser.h), read
// through the file access (descrambled as its storage requires). Null, with
// a log line, when it is missing, larger or does not parse.
std::unique_ptr<TiXmlDocument> LoadXmlDocument(const char* path, const FileIO& files);

// A document the program writes (a plain file; path relative to the working
// directory or absolute). The document's value is set to path; saving writes
// it back there. First the temporary files that earlier saves of it left
// behind are removed (RemoveStaleTemporaryFiles). Null when the file is
// missing (no log line above debug), is not a regular file or cannot be read
// (an error line), or is larger than MAX_XML_BYTES or does not parse: such a
// file is renamed aside with KeepFileAside and an error line names the
// backup, so that a fresh document never replaces it silently.
std::unique_ptr<TiXmlDocument> LoadWritableXmlDocument(const char* path);

// A new writable document for path holding only an XML declaration. Null,
// with a log line, when a file already exists at path (it could not be
// loaded, so it is not replaced).
std::unique_ptr<TiXmlDocument> CreateWritableXmlDocument(const char* path);

// Writes the document to the path that is its value, atomically and readable
// by its owner only (WriteFileAtomically). False, with a log line, on failure.
bool SaveWritableXmlDocument(const TiXmlDocument& document);

}  // namespace Wm3
