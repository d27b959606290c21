#pragma once

#include <tinyxml.h>

#include <cstddef>
#include <memory>

namespace Wm3 {

// The deepest element nesting a document may have. Our own files nest fewer
// than 20 levels; the limit keeps every later walk of a document (printing,
// destruction) far from the end of the stack.
constexpr int MAX_XML_DEPTH = 256;

// Parses bytes[0, size) as a UTF-8 XML document. The result is null, with a
// log line naming `name`, when the bytes hold a NUL or are not UTF-8, read as
// nested deeper than MAX_XML_DEPTH, do not parse, or have no root element.
// The checks come first because the parser misreads malformed UTF-8 (a lead
// byte swallows the bytes after it, a closing quote or the end of the text
// included) and takes time that grows with the square of the nesting. The
// parser recurses once per element level, and malformed text can hide its
// nesting from the first check, so it runs on a thread whose stack holds the
// deepest nesting the bytes could describe, and the parsed tree is measured
// again.
std::unique_ptr<TiXmlDocument> ParseXmlDocument(const char* bytes, size_t size, const char* name);

}  // namespace Wm3
