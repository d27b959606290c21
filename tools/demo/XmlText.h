#pragma once

#include <string>

class TiXmlDocument;

// The document as TinyXML prints it (four-space indentation, "\n" line
// ends), the form every XML file of the installation has.
std::string PrintXml(const TiXmlDocument& rkDocument);
