/*
 * Converts between narrow text and UTF-8 by way of UTF-16, reporting success only when both steps
 * were exact.
 */
#include "platform/arbor/xml/XmlText.h"

#include "base/text/TextConversion.h"

#include <string>

namespace Wm3 {

bool NarrowToXmlText(const char* narrow, String& xmlText)
{
    std::u16string wide;
    const bool widened = AsciiToUtf16(wide, narrow);
    // The conversion stands before && so that xmlText is filled even when widening failed.
    return Utf16ToUtf8(xmlText, wide.c_str()) && widened;
}

bool XmlTextToNarrow(const char* xmlText, String& narrow)
{
    std::u16string wide;
    const bool decoded = Utf8ToUtf16(wide, xmlText);
    return Utf16ToAscii(narrow, wide.c_str()) && decoded;
}

}  // namespace Wm3
