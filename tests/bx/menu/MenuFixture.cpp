/*
 * Brings up a game on a null display, runs it to the main menu and lets a test drive it with
 * posted key and text events. The constructor makes the display and links system and game. Start
 * then installs configuration, profiles, strings, GUI and menu mode in that order and runs frames
 * until the main menu shows. Start also sets the non-owning m_pkGui and m_pkMenu, so the lookups
 * and input helpers that go through the top dialog need it first. The destructor detaches these
 * parts again before the members are destroyed.
 */
#include "tests/bx/menu/MenuFixture.h"

#include "base/text/TextConversion.h"
#include "bx/app/BxAppConfig.h"
#include "bx/app/BxProfileConfig.h"
#include "bx/menu/StateMenuMain.h"
#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/event/KeyEvent.h"
#include "platform/arbor/event/TextEvent.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/config/SystemConfigBase.h"
#include "platform/arbor/xml/XmlParser.h"

#include <gtest/gtest.h>


std::string MenuFixture::AppConfig(const std::vector<std::pair<int, std::string>>& rkTracks)
{
    std::string kXml = "<appconfig><editions>"
                       "<edition id=\"1\" name=\"full\" onlinemodes=\"1\"/>"
                       "<edition id=\"2\" name=\"demo\" onlinemodes=\"0\"/></editions><tracks>";
    // The tracks differ only in id and name, so it is the name that decides whether the
    // installation has a scene for one. Names go into the XML unescaped and must not contain
    // quotes, ampersands or angle brackets.
    for (const auto& rkTrack : rkTracks)
        kXml += "<track id=\"" + std::to_string(rkTrack.first) + "\" name=\"" + rkTrack.second +
                "\" skybox=\"scene/sky_day\" startposition=\"10\">"
                "<checkpoints><checkpoint id=\"1\" position=\"100\"/></checkpoints></track>";
    return kXml + "</tracks><texturereplacements/></appconfig>";
}

const std::vector<std::pair<int, std::string>> MenuFixture::DEMO_TRACKS = {
    {1, "forest"}, {2, "nowhere"}, {3, "quarry"}, {4, "valley"}};

MenuFixture::MenuFixture() : m_kSystem(DEMO_INSTALLED, nullptr)
{
    m_kSystem.SetApplication(&m_kGame);
    Wm3::DisplayMode kMode;
    kMode.Width = 1280;
    kMode.Height = 720;
    m_kSystem.CreateDisplay(kMode, Wm3::BufferParams());
}

MenuFixture::~MenuFixture()
{
    // The mode is left while the GUI system still exists, and the game's sounds are released
    // before the sound system goes. Members are destroyed in reverse order, m_kGame before
    // m_kSystem, so the system must drop its pointer to the game in this body.
    m_kGame.SetMode(nullptr);
    m_kGame.ReleaseSounds();
    m_pkSound.reset();
    m_kSystem.SetGuiSystem(nullptr);
    // Nothing is saved from a test unless it saves itself.
    m_kGame.mpProfileConfig.reset();
    m_kSystem.SetApplication(nullptr);
}

void MenuFixture::Start(const std::string& rkProfiles, int iEdition, const std::string& rkAppConfig)
{
    const std::string kConfig = rkAppConfig.empty() ? AppConfig(DEMO_TRACKS) : rkAppConfig;
    m_kGame.SetAppConfig(std::make_unique<BxAppConfig>(
        Wm3::ParseXmlDocument(kConfig.data(), kConfig.size(), "AppConfig.xml"), iEdition, "en"));
    m_kGame.mpProfileConfig = std::make_unique<BxProfileConfig>();
    // A failed ASSERT leaves only Start; the calling test goes on unless it checks for the failure
    // itself.
    ASSERT_TRUE(m_kGame.mpProfileConfig->Init(
        Wm3::ParseXmlDocument(rkProfiles.data(), rkProfiles.size(), "ProfileConfig.xml")));
    ASSERT_GT(m_kGame.mpProfileConfig->GetProfiles(), 0);
    m_kGame.SetActiveProfile(m_kGame.mpProfileConfig->GetProfile(0)->GetId());

    const std::string kStrings = "<strings fallback=\"en\"/>";
    // The document is kept in a member so that the root element given to the table stays valid
    // after Start returns.
    m_pkStrings = Wm3::ParseXmlDocument(kStrings.data(), kStrings.size(), "strings.xml");
    auto pkTable = std::make_unique<Wm3::StringTable>(m_pkStrings->RootElement());
    pkTable->SetDefaultLanguage("en");
    m_kSystem.SetStringTable(std::move(pkTable));
    m_kSystem.SetGuiSystem(std::unique_ptr<Wm3::GuiSystem>(m_kGame.CreateGuiSystem(&m_kSystem)));
    m_pkGui = static_cast<BXGui*>(m_kSystem.GetGuiSystem());
    ASSERT_NE(nullptr, m_pkGui);

    m_kGame.mpMenuMode = std::make_unique<MenuMode>();
    m_pkMenu = static_cast<MenuMode*>(m_kGame.mpMenuMode.get());
    m_kGame.SetMode(m_pkMenu);
    // At most 20 frames, one second of game time, are given to reach the main state. The loop ends
    // early once it is current, and the dialog check below reports a start that got stuck.
    for (int i = 0; i < 20 && GetState() != m_pkMenu->mpMain.get(); ++i)
        Frame();
    ASSERT_EQ("mainmenu", GetTopId());
}

void MenuFixture::StartSound()
{
    Wm3::SystemConfigBase kConfig;
    kConfig.SetSelectedOptionString("sound", "SpatialMixer");
    kConfig.SetSelectedOptionString("sounddevice", "2");
    m_pkSound = std::make_unique<Wm3::SoundSystem>(m_kSystem.GetFileIO(), kConfig);
    ASSERT_NE(nullptr, m_kSystem.GetSoundRenderer());
}

void MenuFixture::Frame()
{
    // RunFrame takes the running time, not the step: 0.05, 0.10, 0.15 and so on.
    m_dTime += 0.05;
    m_kSystem.RunFrame(m_dTime);
}

std::string MenuFixture::GetTopId() const
{
    Wm3::GuiDialog* pkTop = GetTop();
    return pkTop ? std::string(pkTop->GetID()) : std::string();
}

void MenuFixture::Fire(const char* acId)
{
    Wm3::GuiDialog* pkTop = GetTop();
    ASSERT_NE(nullptr, pkTop);
    Wm3::GuiElement* pkElement = pkTop->GetElementByID(acId);
    ASSERT_NE(nullptr, pkElement) << acId << " in " << GetTopId();
    // Return goes to whatever has the focus. An element that refuses it, such as a ghosted button,
    // must fail here, or the press would fire a different element.
    pkElement->SetFocus();
    ASSERT_TRUE(pkElement->HasFocus()) << acId << " cannot take the focus";
    Key(0, Wm3::KEY_RETURN, true);
    Key(0, Wm3::KEY_RETURN, false);
}

void MenuFixture::Type(const char* acId, const std::u16string& rkText)
{
    Wm3::GuiDialog* pkTop = GetTop();
    ASSERT_NE(nullptr, pkTop);
    Wm3::GuiElement* pkElement = pkTop->GetElementByID(acId);
    ASSERT_NE(nullptr, pkElement) << acId;
    // The text is added to what the input already holds: typing "Zoë" into "Rider" gives
    // "RiderZoë".
    pkElement->SetFocus();
    m_kSystem.PostEvent(Wm3::TextEvent(rkText));
}

void MenuFixture::Key(int iDevice, int iKeyCode, bool bDown)
{
    // The event's last argument is true for a release, hence the negation.
    m_kSystem.PostEvent(Wm3::KeyEvent(iDevice, iKeyCode, 0, !bDown));
}

std::u16string MenuFixture::GetSetText(const char* acKey) const
{
    std::u16string kText;
    m_pkGui->GetSetText(acKey, kText);
    return kText;
}

std::string MenuFixture::GetSetAscii(const char* acKey) const
{
    Wm3::String kText;
    Wm3::Utf16ToAscii(kText, GetSetText(acKey).c_str());
    return std::string(kText);
}
