/*
 * Walks the text from one ';' to the next, copying each piece out; the piece with no ';' behind it
 * ends the loop.
 */
#include "base/text/SplitFields.h"

#include <cstring>

void SplitFields(Wm3::TArray<Wm3::String>& fields, const char* text)
{
    const char* start = text ? text : "";
    for (;;)
    {
        const char* end = std::strchr(start, ';');
        if (!end)
        {
            fields.Append(Wm3::String(start));
            return;
        }
        fields.Append(Wm3::String(static_cast<int>(end - start), start));
        start = end + 1;
    }
}
