// Builds the string table from arbitrary text and looks up every key it
// names, in every section, for a few languages and editions.
#include "platform/arbor/config/StringTable.h"
#include "platform/arbor/xml/XmlParser.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Keys are gathered from the root's children and grandchildren, section names from the children
// only, and then every key is tried in every section under nine pairs of language and edition. The
// pairs are set on the one table, so each lookup runs under the defaults set last. What the
// lookups return is not checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto document = Wm3::ParseXmlDocument(reinterpret_cast<const char*>(data), size, "strings.xml");
    if (!document)
        return 0;
    const TiXmlElement* root = document->RootElement();
    Wm3::StringTable table(root);

    // These seeds keep the loops below from running empty: a document that names nothing still
    // gets nine lookups, one per pair.
    std::vector<std::string> keys = {"startup_title"};
    std::vector<std::string> sections = {""};
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
    {
        if (const char* key = e->Attribute("key"))
            keys.emplace_back(key);
        if (const char* name = e->Attribute("name"))
            sections.emplace_back(name);
        for (const TiXmlElement* inner = e->FirstChildElement(); inner; inner = inner->NextSiblingElement())
        {
            if (const char* key = inner->Attribute("key"))
                keys.emplace_back(key);
        }
    }
    // One buffer serves all lookups, so each starts with whatever the previous one left in it.
    std::u16string text;
    for (const char* language : {"de", "en", ""})
    {
        for (const char* edition : {"1", "2", ""})
        {
            table.SetDefaultLanguage(language);
            table.SetDefaultEdition(edition);
            for (const std::string& section : sections)
            {
                for (const std::string& key : keys)
                    table.GetText(key.c_str(), section.c_str(), text);
            }
        }
    }
    return 0;
}
