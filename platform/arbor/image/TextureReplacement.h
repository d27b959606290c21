#pragma once

#include <tinyxml.h>

namespace Wm3 {

class AppContext;
class SlicedFileImageDefinition;

// Texture replacements: pictures an installation swaps by name, for a
// language or an edition, kept in the application configuration's
// "texturereplacements" element:
//
//   <texturereplacements>
//     <texture key="splash1" file="gui/splash1.jpg"/>
//     <texture key="splash1" file="gui/splash1_de.jpg" language="de"/>
//     <texture key="loadingscreen" file="" edition="demo"/>
//   </texturereplacements>
//
// Each "texture" element names a key and the file shown for it; every other
// attribute is a condition on the application context (AppContext) that
// must hold exactly ("language", "edition", ...). Of the entries whose key
// matches and whose conditions all hold, the one with the most conditions
// wins, and of those the last in the file. An empty file means no picture.
// Elements of other names and entries without a key or a file attribute are
// skipped with a log line.
class TextureReplacement
{
public:
    // Sets the definition's file to the winning entry's for acKey; true when
    // an entry applied, false (the definition unchanged) when none did or
    // the element is null.
    static bool Apply(const TiXmlElement* pkReplacements, const AppContext* pkContext, const char* acKey,
                      SlicedFileImageDefinition& rkDefinition);
};

}  // namespace Wm3
