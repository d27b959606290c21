#pragma once

#include "base/core/String.h"

#include <tinyxml.h>

#include <string>
#include <vector>

namespace Wm3 {

// Typed reads of one element's attributes with one error flag for all of
// them. A required attribute that is missing, or any attribute whose text is
// not a number of the asked kind and range, sets the flag and logs a warning
// naming the element and the attribute; the output keeps its value then. An
// optional attribute that is missing leaves the output as it was and is no
// error. Attributes that are neither read nor ignored are not errors either:
// CheckForErrors lists them in the debug log.
class AttributeChecker
{
public:
    enum Range
    {
        ANY,
        NON_NEGATIVE
    };

    // The element may be null: then every read fails.
    explicit AttributeChecker(const TiXmlElement* element);

    // Marks the attribute as known without reading it.
    void IgnoreAttribute(const char* name);

    // Each returns true when the value was read.
    bool GetString(const char* name, String& value, bool required);
    // A decimal integer in the int range.
    bool GetInt(const char* name, int& value, bool required, Range range = ANY);
    // A finite decimal number within the float range.
    bool GetFloat(const char* name, float& value, bool required, Range range = ANY);

    // True when a read failed.
    bool CheckForErrors() const;

private:
    // The attribute's text, or null when it is missing (an error when required).
    const char* Find(const char* name, bool required);
    void Fail(const char* name, const char* problem, const char* text);

    const TiXmlElement* m_pkElement;
    std::vector<std::string> m_kKnownNames;
    bool m_bError;
};

}  // namespace Wm3
