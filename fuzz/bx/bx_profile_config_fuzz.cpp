// Reads arbitrary text as ProfileConfig.xml into game profiles, reads every
// setting of every profile, and checks that the pending statistics are
// stable: the document as it would be saved (after loading has removed and
// renumbered what failed its check) loads the same records again.
#include "bx/app/BxProfileConfig.h"
#include "bx/app/StatCheck.h"
#include "platform/arbor/xml/XmlParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Pending
{
    std::vector<StatRecord> stats;
    std::vector<AdStatRecord> ads;
    bool operator==(const Pending&) const = default;
};

std::vector<Pending> ReadAll(const BxProfileConfig& config)
{
    std::vector<Pending> all;
    for (int i = 0; i < config.GetProfiles(); ++i)
    {
        const BxProfile& p = *config.GetBxProfile(i);
        p.GetNickname();
        p.GetPassword();
        p.IsRegistered();
        p.GetGender();
        p.IsBeginner();
        p.GetGlobalVolume();
        p.GetMusicVolume();
        p.GetKeyLeft();
        p.GetKeyPrev();
        p.GetListStart();
        p.GetSelectedTrack();
        p.GetGhostShow();
        p.GetGhostProfile();
        p.GetGhostParameter();
        Wm3::String ride;
        p.GetTrainingRace(1, ride);

        Pending pending;
        const auto& stats = p.GetStatRecords();
        if (stats.GetQuantity() > BxProfile::MAX_STAT_RECORDS)
            std::abort();
        for (int k = 0; k < stats.GetQuantity(); ++k)
        {
            if (StatCheckValue(stats[k], k) != stats[k].Check)
                std::abort();
            pending.stats.push_back(stats[k]);
        }
        const auto& ads = p.GetAdStatRecords();
        for (int k = 0; k < ads.GetQuantity(); ++k)
            pending.ads.push_back(ads[k]);
        all.push_back(pending);
    }
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto document = Wm3::ParseXmlDocument(reinterpret_cast<const char*>(data), size, "ProfileConfig.xml");
    if (!document)
        return 0;
    const TiXmlDocument* kept = document.get();
    BxProfileConfig config;
    config.Init(std::move(document));
    const std::vector<Pending> first = ReadAll(config);

    TiXmlPrinter printer;
    kept->Accept(&printer);
    const std::string saved = printer.CStr();
    BxProfileConfig again;
    if (!again.Init(Wm3::ParseXmlDocument(saved.data(), saved.size(), "saved")) || ReadAll(again) != first)
        std::abort();
    return 0;
}
