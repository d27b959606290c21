/*
 * Turns the elements of strings.xml into a lookup table and answers text queries from it. The
 * constructor files the strings outside every section under an empty section name and then those
 * of each named section, all through AddEntries. GetText asks FindText for the given section and
 * then for the empty one, so a section only needs the texts that differ. SetDefaultLanguage and
 * SetDefaultEdition take effect at the next query, since nothing is resolved while the table is
 * built.
 */
#include "platform/arbor/config/StringTable.h"

#include "base/log/Log.h"
#include "base/text/TextConversion.h"
#include "platform/arbor/xml/XmlText.h"

#include <cstring>

namespace Wm3 {

StringTable::StringTable(const TiXmlElement* root)
{
    if (!root)
        return;
    if (const char* fallback = root->Attribute("fallback"))
        m_kFallbackLanguage = fallback;
    AddEntries(root, std::string());
    for (const TiXmlElement* section = root->FirstChildElement("section"); section;
         section = section->NextSiblingElement("section"))
    {
        String name;
        XmlTextToNarrow(section->Attribute("name"), name);
        // An unnamed section must not reach AddEntries: its strings would land among those outside
        // every section.
        if (name.GetLength() > 0)
            AddEntries(section, std::string(name));
        else
            LogWarning("strings: a <section> without a name is skipped");
    }
}

void StringTable::AddEntries(const TiXmlElement* parent, const std::string& section)
{
    for (const TiXmlElement* element = parent->FirstChildElement("string"); element;
         element = element->NextSiblingElement("string"))
    {
        String narrowKey;
        XmlTextToNarrow(element->Attribute("key"), narrowKey);
        const char* key = narrowKey;
        if (!key[0])
        {
            LogWarning("strings: a <string> without a key in section \"%s\" is skipped", section.c_str());
            continue;
        }
        std::string edition;
        Entry entry;
        for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next())
        {
            const char* name = attribute->Name();
            if (std::strcmp(name, "key") == 0)
                continue;
            if (std::strcmp(name, "edition") == 0)
            {
                edition = attribute->Value();
                continue;
            }
            // Any attribute other than key and edition counts as a language, so a new language
            // needs no change here.
            std::u16string text;
            Utf8ToUtf16(text, attribute->Value());
            entry.m_kTexts.emplace_back(name, std::move(text));
        }

        // The first entry for a section, key and edition wins, because emplace leaves an existing
        // one alone.
        if (!m_kEntries[{section, key}].emplace(edition, std::move(entry)).second)
            LogWarning("strings: a second \"%s\" for edition \"%s\" in section \"%s\" is skipped", key,
                       edition.c_str(), section.c_str());
    }
}

const std::u16string* StringTable::FindLanguage(const Entry* entry, const std::string& language)
{
    if (!entry || language.empty())
        return nullptr;
    for (const auto& [name, text] : entry->m_kTexts)
    {
        if (name == language)
            return &text;
    }
    return nullptr;
}

bool StringTable::FindText(const std::string& section, const char* key, std::u16string& text) const
{
    const auto found = m_kEntries.find({section, key});
    if (found == m_kEntries.end())
        return false;
    const Entries& entries = found->second;
    const auto general = entries.find(std::string());
    const auto edition = m_kEdition.empty() ? entries.end() : entries.find(m_kEdition);
    const Entry* generalEntry = general == entries.end() ? nullptr : &general->second;
    const Entry* editionEntry = edition == entries.end() ? nullptr : &edition->second;
    // Language outranks edition. With language "de", fallback "en" and edition "2", a key whose
    // edition entry has only "en" and whose general entry has "de" gives the general German text.
    for (const std::string* language : {&m_kLanguage, &m_kFallbackLanguage})
    {
        for (const Entry* entry : {editionEntry, generalEntry})
        {
            if (const std::u16string* match = FindLanguage(entry, *language))
            {
                text = *match;
                return true;
            }
        }
    }
    return false;
}

bool StringTable::GetText(const char* key, const char* section, std::u16string& text) const
{
    text.clear();
    if (!key)
        return false;
    // Any match in the section, even in the fallback language, ends the search before the strings
    // outside it are tried.
    if (section && section[0] && FindText(section, key, text))
        return true;
    return FindText(std::string(), key, text);
}

}  // namespace Wm3
