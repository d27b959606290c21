/*
 * Checks how one entry is picked from a list of texture replacements. An entry counts when its key
 * matches and each condition on it equals the value in the AppContext. More conditions beat fewer,
 * and among equals the later entry wins. Apply then puts the entry's file into the image
 * definition and returns true, or leaves the definition alone and returns false.
 */
#include "platform/arbor/config/AppContext.h"
#include "platform/arbor/image/SlicedFileImageDefinition.h"
#include "platform/arbor/image/TextureReplacement.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextureReplacement, TheMostSpecificHoldingEntryWinsThenTheLast)
{
    TiXmlDocument kDocument;
    kDocument.Parse(R"(<texturereplacements>
        <texture key="splash1" file="gui/a.jpg"/>
        <texture key="splash1" file="gui/b.jpg"/>
        <texture key="splash1" file="gui/de.jpg" language="de"/>
        <texture key="splash1" file="gui/de_demo.jpg" language="de" edition="demo"/>
        <texture key="splash1" file="gui/fr.jpg" language="fr"/>
        <texture key="loadingscreen" file="" edition="demo"/>
        <texture key="splash2" file="gui/other.jpg" season="winter"/>
        <picture key="splash2" file="gui/wrong_element.jpg"/>
        <texture key="splash2"/>
    </texturereplacements>)");
    struct Case
    {
        const char* m_acLanguage;
        const char* m_acEdition;
        const char* m_acKey;
        bool m_bApplied;
        const char* m_acFile;
    };
    // For de and full, de.jpg with one condition beats a.jpg and b.jpg with none, while
    // de_demo.jpg fails on its edition. With demo it holds on two conditions and wins. An empty
    // file name is a valid replacement, so loadingscreen gives true and "", unlike the splash2
    // entry that has no file attribute.
    const Case aCases[] = {
        {"en", "full", "splash1", true, "gui/b.jpg"},
        {"de", "full", "splash1", true, "gui/de.jpg"},
        {"de", "demo", "splash1", true, "gui/de_demo.jpg"},
        {"fr", "demo", "splash1", true, "gui/fr.jpg"},
        {"en", "demo", "loadingscreen", true, ""},
        {"en", "full", "loadingscreen", false, "gui/default.jpg"},
        {"en", "full", "splash2", false, "gui/default.jpg"},  // a condition on a value the context lacks
        {"en", "full", "splash9", false, "gui/default.jpg"},
    };
    for (const Case& c : aCases)
    {
        Wm3::AppContext kContext;
        kContext.Set("language", c.m_acLanguage);
        kContext.Set("edition", c.m_acEdition);
        Wm3::SlicedFileImageDefinition kDefinition(640, 480, "gui/default.jpg");
        LogCapture kLog;
        EXPECT_EQ(Wm3::TextureReplacement::Apply(kDocument.RootElement(), &kContext, c.m_acKey, kDefinition),
                  c.m_bApplied)
            << c.m_acKey << " " << c.m_acLanguage << " " << c.m_acEdition;
        EXPECT_EQ(std::string(kDefinition.GetFile()), c.m_acFile) << c.m_acKey << " " << c.m_acLanguage;
        // The faulty entries are logged in each case, even when the key asked for is a different
        // one.
        EXPECT_TRUE(kLog.Contains("skipped"));
    }
    Wm3::SlicedFileImageDefinition kDefinition(1, 1, "kept");
    // Without a list there is nothing to apply, and the missing context does no harm.
    EXPECT_FALSE(Wm3::TextureReplacement::Apply(nullptr, nullptr, "splash1", kDefinition));
    EXPECT_EQ(std::string(kDefinition.GetFile()), "kept");
}
