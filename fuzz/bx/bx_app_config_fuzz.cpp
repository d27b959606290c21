// Reads arbitrary text as AppConfig.xml through every reader of the game's
// application configuration, for every id the file lists and a few it does
// not. The first byte picks the edition number.
#include "bx/app/BxAppConfig.h"
#include "platform/arbor/xml/XmlParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using Wm3::String;
using Wm3::TArray;

// Accepts any track number, listed or not. The ids from GetEcoSystemIds drive both lookups in the
// loop, so an empty list skips them.
void ReadTrack(const BxAppConfig& config, int track)
{
    String name, skybox;
    int start = 0;
    TArray<int> checkpoints;
    config.GetTrack(track, name, skybox, start, checkpoints);

    const TArray<String> systems = config.GetEcoSystemIds(track);
    for (int i = 0; i < systems.GetQuantity(); ++i)
    {
        String type, model, map, mesh;
        int minimum = 0, maximum = 0, insert = -1;
        float area = 0.0f;
        // The ranges are checked only when the lookup reports success. Written as !(area >= 0.0f),
        // the test also stops on NaN, which area < 0.0f would let through.
        if (config.GetEcoSystem(track, systems[i], type, minimum, maximum, area, model, map, mesh, insert) &&
            (minimum < 0 || maximum < 0 || !(area >= 0.0f)))
            std::abort();
        TArray<TiXmlElement*> groups;
        config.GetEcoSystemGroups(track, systems[i], groups);
        for (int g = 0; g < groups.GetQuantity(); ++g)
        {
            if (String(groups[g]->Value()) != "group")
                std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Must come before data[0] is read and before size - 1, which would wrap to a huge length at
    // 0. A single byte passes and gives the parser an empty text.
    if (size < 1)
        return 0;
    const int edition = data[0];
    auto document = Wm3::ParseXmlDocument(reinterpret_cast<const char*>(data + 1), size - 1, "AppConfig.xml");
    if (!document)
        return 0;
    const BxAppConfig config(std::move(document), edition, "en");

    String name;
    bool online = false;
    config.GetEdition(name, online);

    const TArray<int> tracks = config.GetTrackIds();
    for (int i = 0; i < tracks.GetQuantity(); ++i)
        ReadTrack(config, tracks[i]);
    // Outside the loop, so the track readers run even when the file lists no tracks.
    ReadTrack(config, -1);

    const TArray<int> rects = config.GetAdRectIds();
    for (int i = 0; i < rects.GetQuantity(); ++i)
    {
        String texture;
        // Left uninitialised because nothing here reads them; a check on them would have to look
        // at the call's outcome first.
        float u0, v0, u1, v1;
        config.GetAdRect(rects[i], texture, u0, v0, u1, v1);
    }
    const TArray<int> ads = config.GetAdIds();
    for (int i = 0; i < ads.GetQuantity(); ++i)
    {
        int group = 0;
        config.GetAdGroup(ads[i], group);
    }
    config.GetTextureReplacements();
    config.GetUvReplacements();
    return 0;
}
