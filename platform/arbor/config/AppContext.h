#pragma once

#include "base/core/String.h"

#include <utility>
#include <vector>

namespace Wm3 {

// Named texts of the running application ("language", "edition") that
// replacements and the string table choose by.
class AppContext
{
public:
    // Sets or replaces the value of key.
    void Set(const char* key, const char* value);

    // False, with value emptied, when key was never set.
    bool Get(const char* key, String& value) const;

private:
    std::vector<std::pair<String, String>> m_kValues;
};

}  // namespace Wm3
