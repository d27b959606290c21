// Reads arbitrary text as an installed configuration document the way the
// game's readers do: element paths by id, id lists, and every attribute
// through the attribute checker and the typed readers. Checks that every int
// id GetIds gives is found again by GetElement.
#include "base/core/String.h"
#include "platform/arbor/config/AppConfig.h"
#include "platform/arbor/xml/AttributeChecker.h"
#include "platform/arbor/xml/XmlParser.h"
#include "platform/arbor/xml/XmlTools.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using Wm3::AttributeChecker;
using Wm3::String;
using Wm3::TArray;
using Wm3::XmlTools;

void ReadAttributes(TiXmlElement* element)
{
    AttributeChecker checker(element);
    checker.IgnoreAttribute("id");
    // The root's parent is the document, which is no element, so for the root the lookups below
    // run with a null parent.
    TiXmlElement* parent = element->Parent() ? element->Parent()->ToElement() : nullptr;
    for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next())
    {
        const char* name = attribute->Name();
        String text;
        int integer = 0;
        float number = 0.0f;
        // Each attribute is read as text, integer and float whatever it holds, so the number
        // readers also meet text that is no number.
        checker.GetString(name, text, true);
        checker.GetInt(name, integer, false, AttributeChecker::NON_NEGATIVE);
        checker.GetFloat(name, number, false, AttributeChecker::ANY);

        double real = 0.0;
        std::u16string wide;
        // These reads go from the parent down by tag name, once for each result type and each with
        // a default.
        XmlTools::GetAttribute(parent, element->Value(), name, integer, -1);
        XmlTools::GetAttribute(parent, element->Value(), name, real, -1.0);
        XmlTools::GetAttribute(parent, element->Value(), name, text, "");
        XmlTools::GetAttribute(parent, element->Value(), name, wide, u"");
    }
    checker.CheckForErrors();
}

void ReadIds(TiXmlElement* element)
{
    const TiXmlElement* first = element->FirstChildElement();
    if (!first)
        return;
    TArray<int> ids;
    // Only ids under the first child's tag are collected.
    XmlTools::GetIds(element, first->Value(), ids);
    for (int i = 0; i < ids.GetQuantity(); ++i)
    {
        // The id is turned back into text for the lookup, 7 becoming "7"; a miss aborts, which the
        // fuzzer records as a crash.
        if (!XmlTools::GetElement(element, first->Value(), Wm3::ToString(ids[i])))
            std::abort();
    }
    TArray<String> textIds;
    XmlTools::GetIds(element, first->Value(), textIds);
    // Text ids are looked up without checking the result, so only a crash inside the lookup
    // counts.
    for (int i = 0; i < textIds.GetQuantity(); ++i)
        XmlTools::GetElement(element, {{first->Value(), textIds[i]}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto document = Wm3::ParseXmlDocument(reinterpret_cast<const char*>(data), size, "AppConfig.xml");
    // Text that the parser rejects is a normal outcome and ends the run.
    if (!document)
        return 0;
    // The config takes over the document, so it must outlive root and every element pointer in the
    // walk.
    const Wm3::AppConfig config(std::move(document));
    TiXmlElement* root = config.GetRoot();

    // Fixed paths mix steps with an id and steps with a null one; the result is not used, as most
    // inputs lack these elements.
    XmlTools::GetElement(root, {{"editions", nullptr}, {"edition", "1"}, {"ads", nullptr}, {"ad", "0"}});
    XmlTools::GetElement(root, {{"tracks", nullptr}, {"track", "1"}, {"eco", nullptr}, {"system", "trees"}});

    // Every element, walked without recursion.
    TiXmlElement* element = root;
    // Goes to the first child, else to the next sibling. The depth is set by the input, so
    // recursion could run out of stack.
    while (element)
    {
        ReadAttributes(element);
        ReadIds(element);
        if (TiXmlElement* child = element->FirstChildElement())
        {
            element = child;
            continue;
        }
        // Climbs until an element has a next sibling. For a root with children a and c, where a
        // holds b, the order is root, a, b, c; from b it climbs to a and moves on to c, and from c
        // it climbs to root and ends.
        while (element != root && !element->NextSiblingElement())
            element = element->Parent()->ToElement();
        element = element == root ? nullptr : element->NextSiblingElement();
    }
    return 0;
}
