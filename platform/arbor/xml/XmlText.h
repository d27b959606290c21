#pragma once

#include "base/core/String.h"

namespace Wm3 {

// Narrow text (ASCII and the Latin-1 letters of AsciiToUtf16) is stored in
// the UTF-8 XML files as UTF-8, so that the files stay valid UTF-8 and the
// letters read back as they were written. A character that narrow text
// cannot hold becomes '?'; both return false when that happened.
bool NarrowToXmlText(const char* narrow, String& xmlText);
bool XmlTextToNarrow(const char* xmlText, String& narrow);

}  // namespace Wm3
