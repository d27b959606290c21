// Reads arbitrary text as a profile file: the profile list, every attribute
// of every profile through the typed readers, and writes that must read back
// unchanged. Then checks that the document, printed as it would be saved,
// parses again with the same elements and attributes, so a saved file stays
// readable. (Text between elements is not compared: two text nodes left
// side by side by a removal read back as one.)
#include "platform/arbor/config/ProfileConfig.h"
#include "platform/arbor/xml/XmlParser.h"
#include "platform/arbor/xml/XmlTools.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Wm3::String;
using Wm3::XmlTools;

std::string Printed(const TiXmlDocument& document)
{
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.CStr();
}

// The document's elements and attributes in document order, walked without
// recursion.
std::string Structure(const TiXmlDocument& document)
{
    std::string structure;
    const TiXmlElement* root = document.RootElement();
    const TiXmlElement* element = root;
    while (element)
    {
        structure += std::string("<") + element->Value();
        for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
            structure += std::string(" ") + a->Name() + "=" + a->Value() + '\0';
        if (const TiXmlElement* child = element->FirstChildElement())
        {
            element = child;
            continue;
        }
        structure += ">";
        while (element != root && !element->NextSiblingElement())
        {
            element = element->Parent()->ToElement();
            structure += ">";
        }
        element = element == root ? nullptr : element->NextSiblingElement();
    }
    return structure;
}

// Reads every attribute of the profile's children and writes the text and
// wide forms back, which must not change what they read as.
void ReadAndRewrite(TiXmlElement* profile, double probe)
{
    for (TiXmlElement* child = profile->FirstChildElement(); child; child = child->NextSiblingElement())
    {
        const std::string childName = child->Value();
        for (const TiXmlAttribute* attribute = child->FirstAttribute(); attribute; attribute = attribute->Next())
        {
            int integer = 0;
            double real = 0.0;
            String text;
            std::u16string wide;
            XmlTools::GetAttribute(profile, childName.c_str(), attribute->Name(), integer, 0);
            XmlTools::GetAttribute(profile, childName.c_str(), attribute->Name(), real, 0.0);
            XmlTools::GetAttribute(profile, childName.c_str(), attribute->Name(), text, "");
            XmlTools::GetAttribute(profile, childName.c_str(), attribute->Name(), wide, u"");
        }
    }

    std::u16string nickname;
    XmlTools::GetAttribute(profile, "player", "nickname", nickname, u"");
    XmlTools::SetAttribute(profile, "player", "nickname", nickname);
    std::u16string again;
    XmlTools::GetAttribute(profile, "player", "nickname", again, u"");
    if (again != nickname)
        std::abort();

    if (std::isfinite(probe))
    {
        double back = 0.0;
        if (!XmlTools::SetAttribute(profile, "sound", "global", probe) ||
            !XmlTools::GetAttribute(profile, "sound", "global", back, 0.0) ||
            std::bit_cast<std::uint64_t>(back) != std::bit_cast<std::uint64_t>(probe))
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    double probe = 0.0;
    if (size >= sizeof(probe))
        std::memcpy(&probe, data, sizeof(probe));

    auto document = Wm3::ParseXmlDocument(reinterpret_cast<const char*>(data), size, "ProfileConfig.xml");
    if (!document)
        return 0;
    TiXmlDocument* kept = document.get();
    Wm3::ProfileConfig config;
    config.Init(std::move(document));

    for (int i = 0; i < config.GetProfiles(); ++i)
        ReadAndRewrite(config.GetProfile(i)->GetElement(), probe);
    const String active = config.GetActive();
    config.SetActive(active);
    if (config.GetProfiles() > 0)
        config.RemoveProfile(String(config.GetProfile(0)->GetId()));
    config.AddProfile("Spieler1");

    const std::string printed = Printed(*kept);
    const auto reparsed = Wm3::ParseXmlDocument(printed.data(), printed.size(), "saved");
    if (!reparsed || Structure(*reparsed) != Structure(*kept))
        std::abort();
    return 0;
}
