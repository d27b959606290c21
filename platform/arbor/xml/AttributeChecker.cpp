/*
 * Reads attributes of one element into typed outputs and gathers the failures in one flag. The
 * typed getters go through Find, which notes the name as known and reports a missing required
 * attribute; they then convert the text and check its range. Fail sets the flag and logs.
 * CheckForErrors belongs after the last read, since it compares the element's attributes with the
 * names noted so far.
 */
#include "platform/arbor/xml/AttributeChecker.h"

#include "base/log/Log.h"
#include "platform/arbor/xml/XmlNumbers.h"
#include "platform/arbor/xml/XmlText.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Wm3 {

AttributeChecker::AttributeChecker(const TiXmlElement* element) : m_pkElement(element), m_bError(false)
{
}

void AttributeChecker::IgnoreAttribute(const char* name)
{
    if (name)
        m_kKnownNames.emplace_back(name);
}

void AttributeChecker::Fail(const char* name, const char* problem, const char* text)
{
    m_bError = true;
    const char* elementName = m_pkElement ? m_pkElement->Value() : "(none)";
    const char* id = m_pkElement ? m_pkElement->Attribute("id") : nullptr;
    // A negative value gives a line such as: <bike id="3">: attribute "mass" is negative ("-2").
    // The part in parentheses is left out when there is no text to show.
    LogWarning("<%s id=\"%s\">: attribute \"%s\" %s%s%s%s", elementName, id ? id : "", name, problem,
               text ? " (\"" : "", text ? text : "", text ? "\")" : "");
}

const char* AttributeChecker::Find(const char* name, bool required)
{
    if (!name)
        return nullptr;
    // The name is noted even when the attribute is absent; noting it twice does no harm, as the
    // list is only searched.
    m_kKnownNames.emplace_back(name);
    const char* text = m_pkElement ? m_pkElement->Attribute(name) : nullptr;
    if (!text && required)
        Fail(name, "is missing", nullptr);
    return text;
}

bool AttributeChecker::GetString(const char* name, String& value, bool required)
{
    const char* text = Find(name, required);
    if (!text)
        return false;
    XmlTextToNarrow(text, value);
    return true;
}

bool AttributeChecker::GetInt(const char* name, int& value, bool required, Range range)
{
    const char* text = Find(name, required);
    if (!text)
        return false;
    // Parsing goes into a local, so the caller's value stays untouched when the text or the range
    // is refused.
    int parsed = 0;
    if (!ParseDecimalInt(text, parsed))
    {
        Fail(name, "is not an integer", text);
        return false;
    }
    if (range == NON_NEGATIVE && parsed < 0)
    {
        Fail(name, "is negative", text);
        return false;
    }
    value = parsed;
    return true;
}

bool AttributeChecker::GetFloat(const char* name, float& value, bool required, Range range)
{
    const char* text = Find(name, required);
    if (!text)
        return false;
    double parsed = 0.0;
    // The limit is tested before narrowing: "1e39" is a finite double but lies above FLT_MAX,
    // about 3.4e38, and is refused.
    if (!ParseFiniteDouble(text, parsed) || std::fabs(parsed) > FLT_MAX)
    {
        Fail(name, "is not a number", text);
        return false;
    }
    // "-0" passes as non-negative, because -0.0 < 0.0 is false.
    if (range == NON_NEGATIVE && parsed < 0.0)
    {
        Fail(name, "is negative", text);
        return false;
    }
    value = static_cast<float>(parsed);
    return true;
}

bool AttributeChecker::CheckForErrors() const
{
    for (const TiXmlAttribute* attribute = m_pkElement ? m_pkElement->FirstAttribute() : nullptr; attribute;
         attribute = attribute->Next())
    {
        if (std::find(m_kKnownNames.begin(), m_kKnownNames.end(), attribute->Name()) == m_kKnownNames.end())
            LogDebug("<%s>: attribute \"%s\" is not used", m_pkElement->Value(), attribute->Name());
    }
    return m_bError;
}

}  // namespace Wm3
