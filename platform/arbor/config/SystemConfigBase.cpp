/*
 * Keeps the configuration as an ordered list of named attributes in memory and moves it to and
 * from XML. The constructor, ResetConfig and Load all fill the list through LoadFrom, which adds
 * the missing defaults, so the default attributes exist after each of them. The getters and
 * setters work on that list through Find or FindOrAdd, and changes reach the file only through
 * Save. Pointers and references from these two helpers hold only until the list grows or is
 * cleared.
 */
#include "platform/arbor/config/SystemConfigBase.h"

#include "base/log/Log.h"
#include "platform/arbor/xml/XmlDocumentIO.h"
#include "platform/arbor/xml/XmlNumbers.h"
#include "platform/arbor/xml/XmlText.h"

#include <initializer_list>
#include <string>
#include <unordered_set>

namespace Wm3 {

namespace {

// The default attributes, in order: what a first start and ResetConfig give.
// The settings window replaces the display options with what the display
// offers; "musicpath" and "showagain" are never shown by it.
struct DefaultAttribute
{
    const char* m_acName;
    // The list does not own its texts; the arrays behind it live as long as the table below, which
    // is the whole program.
    std::initializer_list<const char*> m_kOptions;
    const char* m_acSelected;
};

const DefaultAttribute DEFAULT_ATTRIBUTES[] = {
    {"resolution", {"800 x 600", "1024 x 768"}, "1024 x 768"},
    {"colordepth", {"16", "32"}, "32"},
    {"refresh", {"60"}, "60"},
    {"fullscreen", {"off", "on"}, "off"},
    {"viewdist", {"500", "1000", "1500", "2000"}, "1000"},
    {"effects", {"0", "1", "2", "3"}, "2"},
    {"musicpath", {}, ""},
    {"showagain", {"0", "1"}, "1"},
};

const char* const ROOT_NAME = "systemconfig";
const char* const ATTRIBUTE_NAME = "attribute";
const char* const OPTION_NAME = "option";

String FromXml(const char* text)
{
    String narrow;
    XmlTextToNarrow(text, narrow);
    return narrow;
}

String ToXml(const String& narrow)
{
    String text;
    NarrowToXmlText(narrow, text);
    return text;
}

}  // namespace

const char* const SystemConfigBase::DEFAULT_FILE_NAME = "SystemConfig.xml";

SystemConfigBase::SystemConfigBase(const char* fileName)
    : m_kFileName(fileName && fileName[0] ? fileName : DEFAULT_FILE_NAME)
{
    ResetConfig();
}

bool SystemConfigBase::Load()
{
    const std::unique_ptr<TiXmlDocument> document = LoadWritableXmlDocument(m_kFileName);
    if (!document)
    {
        // A failed read also drops whatever was loaded or set before, so the caller continues with
        // plain defaults.
        ResetConfig();
        return false;
    }
    LoadFrom(document->RootElement());
    return true;
}

// The order matters: the list is emptied, the element's attributes are taken, and only then are
// the gaps filled, so values from the file win over defaults.
void SystemConfigBase::LoadFrom(const TiXmlElement* root)
{
    m_kAttributes.clear();
    // The names seen, so that the check for a repeated name costs the same
    // however many attributes the file holds.
    std::unordered_set<std::string> names;
    for (const TiXmlElement* element = root ? root->FirstChildElement(ATTRIBUTE_NAME) : nullptr; element;
         element = element->NextSiblingElement(ATTRIBUTE_NAME))
    {
        const String name = FromXml(element->Attribute("name"));
        // The test for an empty name comes first, so such a name is never inserted. For a repeated
        // name insert reports false, and the first attribute stays.
        if (name.GetLength() == 0 || !names.insert(static_cast<const char*>(name)).second)
        {
            LogWarning("%s: an attribute named \"%s\" is skipped (no name, or a name used before)",
                       static_cast<const char*>(m_kFileName), static_cast<const char*>(name));
            continue;
        }
        // The selected text is taken as it stands, even if no option below equals it;
        // GetSelectedOptionNr then gives -1.
        Attribute attribute{name, {}, FromXml(element->Attribute("selected"))};
        for (const TiXmlElement* option = element->FirstChildElement(OPTION_NAME); option;
             option = option->NextSiblingElement(OPTION_NAME))
        {
            if (const char* value = option->Attribute("value"))
                attribute.m_kOptions.push_back(FromXml(value));
        }
        m_kAttributes.push_back(std::move(attribute));
    }
    // An attribute from the file keeps its own options, even an empty list. A file holding only
    // "effects" gives "effects" first and then the seven other defaults in table order.
    for (const DefaultAttribute& fallback : DEFAULT_ATTRIBUTES)
    {
        if (Find(fallback.m_acName))
            continue;
        Attribute& attribute = FindOrAdd(fallback.m_acName);
        attribute.m_kOptions.assign(fallback.m_kOptions.begin(), fallback.m_kOptions.end());
        attribute.m_kSelected = fallback.m_acSelected;
    }
}

bool SystemConfigBase::Save() const
{
    TiXmlDocument document(m_kFileName);
    // LinkEndChild hands each node to its parent, which deletes it, so nothing is freed here. The
    // declaration is linked first because it must precede the root in the file.
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    auto* root = static_cast<TiXmlElement*>(document.LinkEndChild(new TiXmlElement(ROOT_NAME)));
    for (const Attribute& attribute : m_kAttributes)
    {
        auto* element = static_cast<TiXmlElement*>(root->LinkEndChild(new TiXmlElement(ATTRIBUTE_NAME)));
        element->SetAttribute("name", ToXml(attribute.m_kName));
        element->SetAttribute("selected", ToXml(attribute.m_kSelected));
        for (const String& option : attribute.m_kOptions)
        {
            auto* optionElement = static_cast<TiXmlElement*>(element->LinkEndChild(new TiXmlElement(OPTION_NAME)));
            optionElement->SetAttribute("value", ToXml(option));
        }
    }
    return SaveWritableXmlDocument(document);
}

void SystemConfigBase::ResetConfig()
{
    // Without a root no element is read, so every default is added to the emptied list. The file
    // is untouched until Save.
    LoadFrom(nullptr);
}

TArray<String> SystemConfigBase::GetAllAttributes() const
{
    TArray<String> names;
    for (const Attribute& attribute : m_kAttributes)
        names.Append(attribute.m_kName);
    return names;
}

bool SystemConfigBase::GetOptions(const char* attribute, TArray<String>& options) const
{
    // Emptied before the lookup, so an unknown attribute leaves no options from an earlier call.
    options = TArray<String>();
    const Attribute* found = Find(attribute);
    if (!found)
        return false;
    for (const String& option : found->m_kOptions)
        options.Append(option);
    return true;
}

bool SystemConfigBase::ClearOptions(const char* attribute)
{
    Attribute* found = Find(attribute);
    if (!found)
        return false;
    found->m_kOptions.clear();
    return true;
}

bool SystemConfigBase::AddOption(const char* attribute, const char* option)
{
    // A nameless attribute is refused because LoadFrom would skip it when the saved file is read
    // again.
    if (!attribute || !attribute[0])
        return false;
    // Repeated texts are not filtered out, so a caller rebuilding a list calls ClearOptions first.
    FindOrAdd(attribute).m_kOptions.emplace_back(option);
    return true;
}

bool SystemConfigBase::SetSelectedOptionNr(const char* attribute, int n)
{
    Attribute* found = Find(attribute);
    if (!found || n < 0 || n >= static_cast<int>(found->m_kOptions.size()))
        return false;
    // The text is copied, not the number, so the choice outlasts ClearOptions and a new option
    // order.
    found->m_kSelected = found->m_kOptions[static_cast<size_t>(n)];
    return true;
}

bool SystemConfigBase::SetSelectedNrOptionNr(int attributeNr, int n)
{
    if (attributeNr < 0 || attributeNr >= static_cast<int>(m_kAttributes.size()))
        return false;
    // The name passed on belongs to the list itself; that works because SetSelectedOptionNr never
    // adds an attribute.
    return SetSelectedOptionNr(m_kAttributes[static_cast<size_t>(attributeNr)].m_kName, n);
}

bool SystemConfigBase::SetSelectedOptionString(const char* attribute, const char* text)
{
    if (!attribute || !attribute[0])
        return false;
    // The options are left alone, so a text that is not among them is selected without being
    // offered.
    FindOrAdd(attribute).m_kSelected = String(text);
    return true;
}

int SystemConfigBase::GetSelectedOptionNr(const char* attribute) const
{
    const Attribute* found = Find(attribute);
    if (!found)
        return -1;
    // With the defaults, "resolution" has "1024 x 768" selected, which is the second option and
    // gives 1.
    for (size_t i = 0; i < found->m_kOptions.size(); ++i)
    {
        if (found->m_kOptions[i] == found->m_kSelected)
            return static_cast<int>(i);
    }
    return -1;
}

int SystemConfigBase::GetSelectedOptionInt(const char* attribute) const
{
    int value = -1;
    // This is the value of the text, not its position: the default "viewdist" gives 1000 here and
    // 1 from GetSelectedOptionNr.
    return ParseDecimalInt(GetSelectedOptionString(attribute), value) ? value : -1;
}

String SystemConfigBase::GetSelectedOptionString(const char* attribute) const
{
    const Attribute* found = Find(attribute);
    return found ? found->m_kSelected : String();
}

SystemConfigBase::Attribute* SystemConfigBase::Find(const char* name)
{
    // Casting const away is sound because this overload is called only on an object that is not
    // const.
    return const_cast<Attribute*>(static_cast<const SystemConfigBase*>(this)->Find(name));
}

const SystemConfigBase::Attribute* SystemConfigBase::Find(const char* name) const
{
    if (!name)
        return nullptr;
    for (const Attribute& attribute : m_kAttributes)
    {
        if (attribute.m_kName == name)
            return &attribute;
    }
    return nullptr;
}

// A new attribute starts with no options and an empty selection, and goes to the end so that
// existing positions stay valid.
SystemConfigBase::Attribute& SystemConfigBase::FindOrAdd(const char* name)
{
    if (Attribute* found = Find(name))
        return *found;
    m_kAttributes.push_back(Attribute{String(name), {}, String()});
    return m_kAttributes.back();
}

}  // namespace Wm3
