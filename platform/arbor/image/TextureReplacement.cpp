/*
 * Chooses the file shown for a picture name in one walk over the configured entries. Apply drops
 * entries that are malformed or have another key, HoldingConditions scores the rest against the
 * context, and the definition is changed only after the walk, once a winner is known.
 */
#include "platform/arbor/image/TextureReplacement.h"

#include <cstring>

#include "base/log/Log.h"
#include "platform/arbor/config/AppContext.h"
#include "platform/arbor/image/SlicedFileImageDefinition.h"

namespace Wm3 {

namespace {

// The number of conditions of the entry when all of them hold, else -1.
int HoldingConditions(const TiXmlElement& rkEntry, const AppContext* pkContext)
{
    int iConditions = 0;
    for (const TiXmlAttribute* pkAttribute = rkEntry.FirstAttribute(); pkAttribute; pkAttribute = pkAttribute->Next())
    {
        // These two describe the entry itself and do not score: key, file and language="de" give 1
        // when the context's language is "de", and key and file alone give 0.
        const char* acName = pkAttribute->Name();
        if (std::strcmp(acName, "key") == 0 || std::strcmp(acName, "file") == 0)
            continue;
        String kValue;
        // Without a context every condition fails, so only entries without conditions can still
        // win.
        if (!pkContext || !pkContext->Get(acName, kValue) || std::strcmp(kValue, pkAttribute->Value()) != 0)
            return -1;
        ++iConditions;
    }
    return iConditions;
}

}  // namespace

bool TextureReplacement::Apply(const TiXmlElement* pkReplacements, const AppContext* pkContext, const char* acKey,
                               SlicedFileImageDefinition& rkDefinition)
{
    if (!pkReplacements || !acKey)
        return false;
    const char* acWinner = nullptr;
    int iBest = -1;
    for (const TiXmlElement* pkEntry = pkReplacements->FirstChildElement(); pkEntry;
         pkEntry = pkEntry->NextSiblingElement())
    {
        const char* acEntryKey = pkEntry->Attribute("key");
        const char* acFile = pkEntry->Attribute("file");
        if (std::strcmp(pkEntry->Value(), "texture") != 0 || !acEntryKey || !acFile)
        {
            LogWarning("texture replacement on line %d skipped: not a <texture> with key and file", pkEntry->Row());
            continue;
        }
        if (std::strcmp(acEntryKey, acKey) != 0)
            continue;
        const int iConditions = HoldingConditions(*pkEntry, pkContext);
        // A tie replaces the earlier winner: scores 0, 1, 1 pick the third entry. The test against
        // 0 is needed because iBest starts at -1, which a failed entry would otherwise equal.
        if (iConditions >= 0 && iConditions >= iBest)
        {
            iBest = iConditions;
            acWinner = acFile;
        }
    }
    // Tests for null, not for empty text, so a winning entry with file="" still applies.
    if (!acWinner)
        return false;
    rkDefinition.SetFile(acWinner);
    return true;
}

}  // namespace Wm3
