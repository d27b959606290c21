/*
 * Finds, reads, writes and removes elements and attributes in a TinyXML tree, converting between
 * the tree's UTF-8 and the callers' types. Reads go through FindAttribute, which looks up the
 * child with GetElement, and then parse or convert the text it returns. Writes turn the value into
 * text first and hand it to WriteAttribute, which creates a missing child. No state is kept
 * between calls: the tree passed in is the only thing that changes.
 */
#include "platform/arbor/xml/XmlTools.h"

#include "base/log/Log.h"
#include "base/text/TextConversion.h"
#include "platform/arbor/xml/XmlNumbers.h"
#include "platform/arbor/xml/XmlText.h"

namespace Wm3 {

TiXmlElement* XmlTools::GetElement(TiXmlNode* parent, std::initializer_list<XmlPathStep> path)
{
    TiXmlElement* element = nullptr;
    for (const XmlPathStep& step : path)
    {
        // Each step searches only the direct children of the element found before it. An empty
        // path finds nothing and gives null.
        element = GetElement(parent, step.Name, step.Id);
        if (!element)
            return nullptr;
        parent = element;
    }
    return element;
}

TiXmlElement* XmlTools::GetElement(TiXmlNode* parent, const char* name, const char* id)
{
    if (!parent || !name)
        return nullptr;
    String wanted;
    // Attributes hold UTF-8, so the id is converted once, before the loop compares it.
    if (id && id[0])
        NarrowToXmlText(id, wanted);
    for (TiXmlElement* child = parent->FirstChildElement(name); child; child = child->NextSiblingElement(name))
    {
        // Without an id, wanted stays empty and the first child of that name is the answer.
        if (wanted.GetLength() == 0)
            return child;
        const char* childId = child->Attribute("id");
        if (childId && wanted == childId)
            return child;
    }
    return nullptr;
}

void XmlTools::GetIds(TiXmlNode* parent, const char* name, TArray<int>& ids)
{
    ids = TArray<int>();
    if (!parent || !name)
        return;
    for (TiXmlElement* child = parent->FirstChildElement(name); child; child = child->NextSiblingElement(name))
    {
        const char* text = child->Attribute("id");
        int id = 0;
        // Converting the number back rejects other spellings of it: "01" read as 1 gives "1",
        // which differs from the text, so the element is skipped.
        if (text && ParseDecimalInt(text, id) && ToString(id) == text)
            ids.Append(id);
        else
            LogWarning("<%s id=\"%s\"> skipped: its id is not a decimal number", name, text ? text : "");
    }
}

void XmlTools::GetIds(TiXmlNode* parent, const char* name, TArray<String>& ids)
{
    ids = TArray<String>();
    if (!parent || !name)
        return;
    for (TiXmlElement* child = parent->FirstChildElement(name); child; child = child->NextSiblingElement(name))
    {
        String id;
        if (const char* text = child->Attribute("id"))
        {
            // The result is not checked: an id with characters that narrow text cannot hold is
            // still listed, with '?' in their place.
            XmlTextToNarrow(text, id);
            ids.Append(id);
        }
        else
        {
            LogWarning("<%s> skipped: it has no id", name);
        }
    }
}

const char* XmlTools::FindAttribute(TiXmlElement* element, const char* child, const char* attribute)
{
    // A null element or a missing child gives a null holder, so callers test only the returned
    // text. That text belongs to the tree and is not theirs to free.
    TiXmlElement* holder = GetElement(element, child);
    return holder && attribute ? holder->Attribute(attribute) : nullptr;
}

bool XmlTools::GetAttribute(TiXmlElement* element, const char* child, const char* attribute, int& value,
                            int defaultValue)
{
    // The default goes in before the lookup, so a missing child or attribute leaves it in place.
    value = defaultValue;
    const char* text = FindAttribute(element, child, attribute);
    return text && ParseIntegerPart(text, value);
}

bool XmlTools::GetAttribute(TiXmlElement* element, const char* child, const char* attribute, double& value,
                            double defaultValue)
{
    value = defaultValue;
    const char* text = FindAttribute(element, child, attribute);
    return text && ParseFiniteDouble(text, value);
}

bool XmlTools::GetAttribute(TiXmlElement* element, const char* child, const char* attribute, String& value,
                            const char* defaultValue)
{
    value = String(defaultValue);
    const char* text = FindAttribute(element, child, attribute);
    if (!text)
        return false;
    // Characters may be lost here and the result is still true: it tells only that the attribute
    // was there.
    XmlTextToNarrow(text, value);
    return true;
}

bool XmlTools::GetAttribute(TiXmlElement* element, const char* child, const char* attribute,
                            std::u16string& value, const std::u16string& defaultValue)
{
    value = defaultValue;
    const char* text = FindAttribute(element, child, attribute);
    if (!text)
        return false;
    Utf8ToUtf16(value, text);
    return true;
}

bool XmlTools::WriteAttribute(TiXmlElement* element, const char* child, const char* attribute,
                              const char* text)
{
    if (!element || !child || !attribute || !attribute[0])
        return false;
    TiXmlElement* holder = GetElement(element, child);
    // LinkEndChild hands the new element to the tree, which deletes it later. The next write to
    // the same child finds this element, so its attributes gather in one place.
    if (!holder)
        holder = static_cast<TiXmlElement*>(element->LinkEndChild(new TiXmlElement(child)));
    holder->SetAttribute(attribute, text);
    return true;
}

bool XmlTools::SetAttribute(TiXmlElement* element, const char* child, const char* attribute, int value)
{
    return WriteAttribute(element, child, attribute, ToString(value));
}

bool XmlTools::SetAttribute(TiXmlElement* element, const char* child, const char* attribute, double value)
{
    String text;
    // Formatting comes first: when it fails, && skips the write, so no child element is created
    // either.
    return FormatShortestDouble(value, text) && WriteAttribute(element, child, attribute, text);
}

bool XmlTools::SetAttribute(TiXmlElement* element, const char* child, const char* attribute,
                            const char* value)
{
    String text;
    const bool exact = NarrowToXmlText(value, text);
    // The write stands before && here, so text that lost characters is stored all the same and
    // only the result reports the loss.
    return WriteAttribute(element, child, attribute, text) && exact;
}

bool XmlTools::SetAttribute(TiXmlElement* element, const char* child, const char* attribute,
                            const std::u16string& value)
{
    String text;
    const bool exact = Utf16ToUtf8(text, value.c_str());
    return WriteAttribute(element, child, attribute, text) && exact;
}

bool XmlTools::RemoveAttribute(TiXmlElement* element, const char* section, const char* item, const char* id)
{
    // The section is the first child of that name. A null or empty id takes the first item in it.
    TiXmlElement* found = GetElement(element, {{section, nullptr}, {item, id}});
    // RemoveChild also deletes the element with everything below it, so pointers into that part of
    // the tree are invalid afterwards.
    return found && found->Parent()->RemoveChild(found);
}

}  // namespace Wm3
