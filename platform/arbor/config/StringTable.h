#pragma once

#include "base/core/String.h"

#include <tinyxml.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Wm3 {

// The translated texts of strings.xml, by key, optional section, language and
// edition (the layout is in docs/arbor-data.md):
//
//   <strings fallback="en">
//     <string key="startup_title" en="Settings" de="Einstellungen"/>
//     <string key="startup_title" edition="2" en="Settings (Demo)"/>
//     <section name="profilesmenu">
//       <string key="active" en="Active profile:"/>
//     </section>
//   </strings>
//
// Keys and section names are narrow text, stored as UTF-8 like all narrow
// text in the XML files. The table copies what it needs; the document may go
// once it is built.
class StringTable
{
public:
    // A null root gives an empty table.
    explicit StringTable(const TiXmlElement* root);

    void SetDefaultLanguage(const char* language) { m_kLanguage = language ? language : ""; }
    void SetDefaultEdition(const char* edition) { m_kEdition = edition ? edition : ""; }
    const std::string& GetDefaultLanguage() const { return m_kLanguage; }
    const std::string& GetDefaultEdition() const { return m_kEdition; }

    // The text of key in the default language and edition, looked up in the
    // section (null or empty: outside every section) and then outside every
    // section. An entry for the default edition is preferred to one for every
    // edition; the default language to the table's fallback language. False,
    // with text emptied, when no entry gives a text.
    bool GetText(const char* key, const char* section, std::u16string& text) const;
    bool GetText(const char* key, std::u16string& text) const { return GetText(key, nullptr, text); }

private:
    // One <string> element: its texts by language.
    struct Entry
    {
        std::vector<std::pair<std::string, std::u16string>> m_kTexts;
    };
    // The entries of one key by edition ("" for every edition).
    using Entries = std::map<std::string, Entry>;

    void AddEntries(const TiXmlElement* parent, const std::string& section);
    bool FindText(const std::string& section, const char* key, std::u16string& text) const;
    static const std::u16string* FindLanguage(const Entry* entry, const std::string& language);

    std::map<std::pair<std::string, std::string>, Entries> m_kEntries;
    std::string m_kFallbackLanguage;
    std::string m_kLanguage;
    std::string m_kEdition;
};

}  // namespace Wm3
