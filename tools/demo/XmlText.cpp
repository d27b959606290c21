/*
 * Turns an XML document into text through TinyXML's printer visitor.
 */
#include "tools/demo/XmlText.h"

#include <tinyxml.h>

std::string PrintXml(const TiXmlDocument& rkDocument)
{
    TiXmlPrinter kPrinter;
    rkDocument.Accept(&kPrinter);
    return kPrinter.CStr();
}
