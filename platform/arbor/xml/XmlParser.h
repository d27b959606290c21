#pragma once

#include <tinyxml.h>

#include <cstddef>
#include <memory>

namespace Wm3 {

// The deepest element nesting a document may have. Our own files nest fewer
// than 20 levels; the limit keeps every later walk of a document (printing,
// destruction) far from the end of the stack.
constexpr int MAX_XML_DEPTH = 256;

// The largest document, in bytes. The biggest files the program reads, a
// profile file with many stored training rides (tens of kilobytes each),
// stay far below it.
constexpr size_t MAX_XML_BYTES = size_t(8) << 20;

// The most attributes one element may have. Our own elements have fewer than
// 20; the parser checks each new attribute against all earlier ones of its
// element, so its time grows with the square of this number.
constexpr int MAX_XML_ATTRIBUTES = 64;

// The most elements and other markup (comments, declarations, CDATA
// sections) a document may have: each becomes a node of the parsed tree.
constexpr size_t MAX_XML_NODES = size_t(1) << 16;

// Parses bytes[0, size) as a UTF-8 XML document. The result is null, with a
// log line naming `name` and the limit or fault, when the bytes are more than
// MAX_XML_BYTES, hold a NUL or are not UTF-8, read as nested deeper than
// MAX_XML_DEPTH, with an element of more than MAX_XML_ATTRIBUTES attributes
// or with more than MAX_XML_NODES nodes, do not parse, or have no root
// element. The checks come first because the parser misreads malformed UTF-8
// (a lead byte swallows the bytes after it, a closing quote or the end of the
// text included) and takes time that grows with the square of the nesting
// and of the attributes of an element. The parser recurses once per element
// level, and malformed text can hide its nesting from the first check, so it
// runs on a thread whose stack holds the deepest nesting the bytes could
// describe, and the parsed tree is measured again.
std::unique_ptr<TiXmlDocument> ParseXmlDocument(const char* bytes, size_t size, const char* name);

}  // namespace Wm3
