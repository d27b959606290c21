#pragma once

#include "base/core/String.h"
#include "base/core/TArray.h"

#include <tinyxml.h>

#include <initializer_list>
#include <string>

namespace Wm3 {

// One step of an element path: the first child element with this name whose
// "id" attribute is exactly Id (narrow text, compared as text, so "01" is not
// "1"); a null or empty Id takes the first child element of that name.
struct XmlPathStep
{
    const char* Name;
    const char* Id;
};

// Reading and writing the elements and attributes of the XML files. Narrow
// text is stored as UTF-8 (XmlText.h), wide text as UTF-8 of its UTF-16.
class XmlTools
{
public:
    XmlTools() = delete;

    // The element at the end of path below parent, or null.
    static TiXmlElement* GetElement(TiXmlNode* parent, std::initializer_list<XmlPathStep> path);
    static TiXmlElement* GetElement(TiXmlNode* parent, const char* name, const char* id = nullptr);

    // The "id" attributes of parent's child elements called name, in file
    // order (quantity 0, maximum 1, growth 1). The int form keeps only ids
    // written as the decimal text of an int (the text GetElement finds them
    // by); others are skipped with a warning, as are elements without an id.
    static void GetIds(TiXmlNode* parent, const char* name, TArray<int>& ids);
    static void GetIds(TiXmlNode* parent, const char* name, TArray<String>& ids);

    // Attribute `attribute` of element's first child element called child.
    // When the child, the attribute or a readable value is missing, value
    // becomes defaultValue and the result is false. The int form reads a
    // decimal integer or the integer part of a decimal fraction ("12.75"
    // gives 12), so values written as doubles read as ints.
    static bool GetAttribute(TiXmlElement* element, const char* child, const char* attribute, int& value,
                             int defaultValue);
    static bool GetAttribute(TiXmlElement* element, const char* child, const char* attribute,
                             double& value, double defaultValue);
    static bool GetAttribute(TiXmlElement* element, const char* child, const char* attribute,
                             String& value, const char* defaultValue);
    static bool GetAttribute(TiXmlElement* element, const char* child, const char* attribute,
                             std::u16string& value, const std::u16string& defaultValue);

    // Writes the attribute, appending the child element when it is missing.
    // Doubles are written in their shortest round-trip text without
    // exponent. False when element is null, the attribute has no name, the
    // double is not finite (nothing is written then), or text could not be
    // stored exactly (it is written with '?' in place of what was lost).
    static bool SetAttribute(TiXmlElement* element, const char* child, const char* attribute, int value);
    static bool SetAttribute(TiXmlElement* element, const char* child, const char* attribute, double value);
    static bool SetAttribute(TiXmlElement* element, const char* child, const char* attribute,
                             const char* value);
    static bool SetAttribute(TiXmlElement* element, const char* child, const char* attribute,
                             const std::u16string& value);

    // Removes the item element with that id from element's section child
    // (despite the name, an element goes). False when there is none.
    static bool RemoveAttribute(TiXmlElement* element, const char* section, const char* item, const char* id);

private:
    static const char* FindAttribute(TiXmlElement* element, const char* child, const char* attribute);
    static bool WriteAttribute(TiXmlElement* element, const char* child, const char* attribute,
                               const char* text);
};

}  // namespace Wm3
