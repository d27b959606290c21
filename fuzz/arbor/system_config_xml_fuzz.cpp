// Reads arbitrary text as the system configuration, runs the settings
// window's operations on it and checks the configuration stays consistent:
// unique, non-empty attribute names and selections inside the option lists.
#include "platform/arbor/config/SystemConfigBase.h"
#include "platform/arbor/xml/XmlParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

namespace {

// The configuration is loaded from the parsed document, checked, altered through its setters and
// checked again, so both the reader and the setters must keep the same rules. The check takes the
// configuration as const and aborts on the first broken rule.
void CheckConsistent(const Wm3::SystemConfigBase& config)
{
    const Wm3::TArray<Wm3::String> names = config.GetAllAttributes();
    std::set<std::string> seen;
    for (int i = 0; i < names.GetQuantity(); ++i)
    {
        const std::string name(names[i]);
        if (name.empty() || !seen.insert(name).second)
            std::abort();
        Wm3::TArray<Wm3::String> options;
        if (!config.GetOptions(name.c_str(), options))
            std::abort();
        const int selected = config.GetSelectedOptionNr(name.c_str());
        // -1 stands for no selection and is the only value accepted for an empty option list;
        // three options allow -1 to 2.
        if (selected < -1 || selected >= options.GetQuantity())
            std::abort();
        if (selected >= 0 && options[selected] != config.GetSelectedOptionString(name.c_str()))
            std::abort();
        config.GetSelectedOptionInt(name.c_str());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto document = Wm3::ParseXmlDocument(reinterpret_cast<const char*>(data), size, "SystemConfig.xml");
    if (!document)
        return 0;
    Wm3::SystemConfigBase config("unused.xml");
    config.LoadFrom(document->RootElement());
    CheckConsistent(config);

    const Wm3::TArray<Wm3::String> names = config.GetAllAttributes();
    // The numbers cycle through 0, 1, 2 without regard to list length, so an attribute with two
    // options can be asked for number 2.
    for (int i = 0; i < names.GetQuantity(); ++i)
        config.SetSelectedNrOptionNr(i, i % 3);
    // A selection made above could now point past the shortened list, which the second check would
    // catch.
    config.ClearOptions("refresh");
    config.AddOption("refresh", "60");
    config.SetSelectedOptionString("musicpath", "/music");
    CheckConsistent(config);
    return 0;
}
