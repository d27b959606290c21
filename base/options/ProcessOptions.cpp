/*
 * Answers questions about the shared ProcessOptions set; both functions treat a null set as one
 * without options. GetBooleanOption changes the used marks, while CommandLineAsQuery reads by
 * position and ignores them.
 */
#include "base/options/ProcessOptions.h"

#include "base/text/UrlEscape.h"

#include <algorithm>
#include <string>

Wm3::Command* ProcessOptions = nullptr;

bool GetBooleanOption(const char* name)
{
    bool value = false;
    return ProcessOptions && ProcessOptions->Boolean(name, value) > 0 && value;
}

Wm3::String CommandLineAsQuery()
{
    if (!ProcessOptions || ProcessOptions->GetQuantity() < 3)
        return Wm3::String();

    std::string query;
    const int quantity = ProcessOptions->GetQuantity();
    // For game -a 1 -b 2 the names are elements 2 and 4, and the result is &a=1&b=2.
    for (int k = 2; k < quantity; k += 2)
    {
        const char* name = ProcessOptions->GetToken(k);
        if (name[0] == '-')
            ++name;
        const char* value = ProcessOptions->GetToken(std::min(k + 1, quantity - 1));
        // The name is escaped as well, so that a name holding '&' or '='
        // cannot add parameters of its own.
        query += '&';
        query += Wm3::UrlEscape(name);
        query += '=';
        query += Wm3::UrlEscape(value);
    }
    return Wm3::String(static_cast<int>(query.size()), query.c_str());
}
