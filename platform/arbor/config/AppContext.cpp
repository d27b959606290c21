/*
 * Keeps keys and values in a vector searched from the front; Set overwrites a match in place, so
 * each key is stored once.
 */
#include "platform/arbor/config/AppContext.h"

namespace Wm3 {

void AppContext::Set(const char* key, const char* value)
{
    const String name(key);
    for (auto& [storedKey, storedValue] : m_kValues)
    {
        if (storedKey == name)
        {
            storedValue = String(value);
            return;
        }
    }
    m_kValues.emplace_back(name, String(value));
}

bool AppContext::Get(const char* key, String& value) const
{
    const String name(key);
    for (const auto& [storedKey, storedValue] : m_kValues)
    {
        if (storedKey == name)
        {
            value = storedValue;
            return true;
        }
    }
    // Keeps a caller's old text from passing for a found value.
    value = String();
    return false;
}

}  // namespace Wm3
