/*
 * Takes the game from its command line to a running mode, swaps modes while it runs and tears
 * everything down at the end. PreStartup settles configuration, options and the active profile;
 * Startup then opens the display and makes the session and modes; PostStartup enters the requested
 * mode and sets up sound, so each step builds on the one before. Race modes change through
 * ReplaceRaceMode, which parks the outgoing one until HeartBeat destroys it. The engine is reached
 * through ArkSystem::mpSystem, and many methods test it for null and then do without it.
 */
#include "bx/app/BX.h"

#include "base/log/Log.h"
#include "base/options/Command.h"
#include "base/text/TextConversion.h"
#include "base/watchdog/Watchdog.h"
#include "bx/app/AppConfigWarnings.h"
#include "bx/app/BXGui.h"
#include "bx/app/DisplaySettings.h"
#include "bx/app/InitialMode.h"
#include "bx/app/ShaderTestMode.h"
#include "bx/app/SplashMode.h"
#include "bx/race/RaceMode.h"
#include "bx/race/RaceTvMode.h"
#include "bx/race/RaceValidationMode.h"
#include "launcher/WinLauncher.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/config/AppContext.h"
#include "platform/arbor/event/KeyEvent.h"
#include "platform/arbor/text/Tokens.h"
#include "platform/arbor/image/TextureReplacement.h"
#include "platform/arbor/loading/TaskManager.h"
#include "platform/arbor/xml/XmlDocumentIO.h"
#include "platform/arbor/network/Network.h"
#include "platform/wm3/math/ColorRGB.h"
#include "platform/wm3/renderer/Renderer.h"
#include "sound/AudioHub/SoundRenderer.h"
#include "sound/AudioHub/Tools.h"

#include <new>

#include <iterator>
#include <string>

using Wm3::ArkSystem;
using Wm3::Command;
using Wm3::LogError;
using Wm3::LogInfo;
using Wm3::LogWarning;
using Wm3::String;

namespace {

const char* const APP_CONFIG_FILE = "AppConfig.xml";
const char* const STRINGS_FILE = "strings.xml";
const char* const FIRST_PROFILE = "Spieler1";
const char* const GUI_FILE = "gui/gui.xml";
// The developer keys' engine key codes.
const int KEY_RELOAD_GUI = 8;
const int KEY_HIDE_GUI = 1;
const Wm3::ColorRGB BACKGROUND_COLOR(0.31f, 0.38f, 0.22f);

// The server's error names by code.
const char16_t* const SERVER_ERROR_NAMES[] = {
    u"ERROR_OK",           u"ERROR_NOTAUTHORIZED",  u"ERROR_NEWSESSIONID", u"ERROR_INVALIDVERSION",
    u"ERROR_WRONGNICKNAME", u"ERROR_WRONGPASSWORD", u"ERROR_ILLEGALTIMESTAMP", u"ERROR_WRONGARGUMENTS",
    u"ERROR_INTERNALERROR", u"ERROR_EXTERNALERROR", u"ERROR_MULTIPLEACCESS", u"ERROR_SEASONOVER",
    u"ERROR_INVALIDEDITION", u"ERROR_INVALIDCREDIT", u"ERROR_NOTOURNAMENT", u"ERROR_WRONGCOMMAND",
    u"ERROR_WRONGPACKETHASH"};

}  // namespace

const char* const BX::GAME_SERVER_HOST = BX_GAME_SERVER_HOST;
const int BX::GAME_SERVER_PORT = BX_GAME_SERVER_PORT;
const char* const BX::GAME_SERVER_PATH = "/bx07/server";

BX::BX() : mDeveloper(false), mTvMode(false)
{
}

BX::~BX()
{
    // Saving comes first, while the profile configuration still exists.
    if (mpProfileConfig)
        mpProfileConfig->Save();
    // The race modes go before mpSession, because the validation and TV modes are given a
    // reference to the session when they are made.
    mpRaceMode.reset();
    mpReplacedRaceMode.reset();
    mpShaderTestMode.reset();
    mpSplashMode.reset();
    mpLoadingScreen.reset();
    mpProfileConfig.reset();
    ReleaseSounds();
    mpSession.reset();
    mpStringsDocument.reset();
    mpGuiDocument.reset();
}

void BX::ReleaseSounds()
{
    // The engine must not be left with a menu mode that is about to be destroyed as its current
    // mode.
    if (mpMenuMode && GetCurrentMode() == mpMenuMode.get())
        SetMode(nullptr);
    mpMenuMode.reset();
    // The channel was made from the sample, so it is let go first.
    mpClickChannel = nullptr;
    mpClickSample = nullptr;
}

void BX::PlayClickSound()
{
    if (!mpClickChannel)
        return;
    // The volume is set again at each click, so a change in the active profile is heard at the
    // next click without anyone having to report it.
    if (BxProfile* pkProfile = GetActiveProfile())
        mpClickChannel->SetVolume(static_cast<float>(pkProfile->GetInterfaceVolume()), 0.0f, false);
    mpClickChannel->Play();
}

void BX::SetUpSound()
{
    Sound::SoundRenderer* pkRenderer = ArkSystem::mpSystem ? ArkSystem::mpSystem->GetSoundRenderer() : nullptr;
    if (!pkRenderer)
        return;
    mpClickSample = Sound::Tools::CreateSample(pkRenderer, "sounds/schaltclick.wav");
    mpClickChannel = Sound::Tools::Channel2dFromSource(pkRenderer, mpClickSample, false);
    if (BxProfile* pkProfile = GetActiveProfile())
    {
        mpClickChannel->SetVolume(static_cast<float>(pkProfile->GetInterfaceVolume()), 0.0f, false);
        pkRenderer->SetGlobalVolume(static_cast<float>(pkProfile->GetGlobalVolume()));
    }
    pkRenderer->Update(1.0);
}

bool BX::PreStartup(const Wm3::FileIO& rkFiles, Command& rkCommand)
{
    std::unique_ptr<TiXmlDocument> pkAppDocument = Wm3::LoadXmlDocument(APP_CONFIG_FILE, rkFiles);
    if (!pkAppDocument)
    {
        LogError("could not load application configuration");
        return false;
    }
    std::unique_ptr<TiXmlDocument> pkProfileDocument = Wm3::LoadWritableXmlDocument(BxProfileConfig::FILE_NAME);
    // The profile file is optional, unlike AppConfig.xml: when it cannot be loaded a new document
    // takes its place, and only a failure to make that one ends the start.
    if (!pkProfileDocument)
        pkProfileDocument = Wm3::CreateWritableXmlDocument(BxProfileConfig::FILE_NAME);
    if (!pkProfileDocument)
    {
        LogError("could not load profile configuration");
        return false;
    }

    int iEdition = 0;
    // The command reader's result is positive when the option was found; zero or less counts as
    // missing here and for the other required options.
    if (rkCommand.Integer("edition", iEdition) <= 0)
    {
        LogWarning("missing parameter edition");
        return false;
    }
    LogInfo("Edition=%i", iEdition);

    rkCommand.Boolean("developer", mDeveloper);
    if (mDeveloper)
        LogInfo("!!!DEVELOPER MODE!!!");
    rkCommand.Boolean("tvmode", mTvMode);
    if (mTvMode)
        LogInfo("!!!TV MODE!!!");
    char* acClientHash = nullptr;
    if (rkCommand.String("clienthash", acClientHash) > 0)
        mClientHash = acClientHash;
    // Deleting a null pointer does nothing, so this line needs no test for an option that was not
    // given.
    delete[] acClientHash;

    char* acLanguage = nullptr;
    if (rkCommand.String("language", acLanguage) <= 0)
    {
        LogError("missing argument language");
        return false;
    }
    // The text goes into kLanguage before the buffer is freed; both the configuration and the
    // context below are given it.
    const String kLanguage(acLanguage);
    delete[] acLanguage;

    // This has to come before every use of GetBxAppConfig in this method, which returns the
    // configuration installed here.
    SetAppConfig(std::make_unique<BxAppConfig>(std::move(pkAppDocument), iEdition, kLanguage));
    WarnAboutAppConfig(*GetBxAppConfig());
    mpProfileConfig = std::make_unique<BxProfileConfig>();
    mpProfileConfig->Init(std::move(pkProfileDocument));

    String kEditionName;
    bool bOnline = false;
    // The result is not tested on purpose of the start: an edition without a complete entry has
    // been logged by WarnAboutAppConfig and does not stop the program.
    GetBxAppConfig()->GetEdition(kEditionName, bOnline);

    auto pkContext = std::make_unique<Wm3::AppContext>();
    // CreateStringTable reads this entry back to choose the language of the texts.
    pkContext->Set("language", kLanguage);
    pkContext->Set("edition", kEditionName);
    SetAppContext(std::move(pkContext));

    if (mpProfileConfig->GetProfiles() == 0)
    {
        mpProfileConfig->SetActive(FIRST_PROFILE);
        mpProfileConfig->AddProfile(FIRST_PROFILE);
    }
    else if (!GetActiveProfile())
    {
        // Everything that shows or sends profile data needs an active
        // profile, so a stale active name gives way to the first profile.
        const String kFirst = mpProfileConfig->GetProfile(0)->GetId();
        LogWarning("the active profile \"%s\" does not exist; \"%s\" becomes active",
                   static_cast<const char*>(mpProfileConfig->GetActive()), static_cast<const char*>(kFirst));
        mpProfileConfig->SetActive(kFirst);
    }

    // The engine's own step runs last, so it finds the configuration, the context and an active
    // profile name already in place.
    return ArkApplication::PreStartup(rkFiles, rkCommand);
}

bool BX::Startup(Wm3::ArkSystem*)
{
    // The engine system comes from the global pointer; the parameter is left unnamed and unused.
    ArkSystem* pkSystem = ArkSystem::mpSystem;
    if (!pkSystem)
    {
        LogError("no engine system to set up the display with");
        return false;
    }
    Wm3::DisplayMode kMode;
    Wm3::BufferParams kParams;
    ChooseDisplaySettings(*GetSystemConfig(), kMode, kParams);
    if (!pkSystem->CreateDisplay(kMode, kParams))
    {
        LogError("the display could not be opened");
        return false;
    }

    // The system configuration's "gameserverport" (1 to 65535) replaces the
    // build's port: a local game server for trials and tests.
    const int iPort = GetSystemConfig()->GetSelectedOptionInt("gameserverport");
    // A configured 8080 is used as it stands, while 0 or 70000 falls back to GAME_SERVER_PORT.
    pkSystem->GetNetwork()->SetServer(GAME_SERVER_HOST, iPort >= 1 && iPort <= 65535 ? iPort : GAME_SERVER_PORT,
                                      GAME_SERVER_PATH);
    // The session is made after SetServer, so the network it receives already points at the game
    // server.
    mpSession = std::make_unique<BxSession>(pkSystem->GetNetwork());

    // Without a maker mpMenuMode stays null, which is why EnterInitialMode and ReleaseSounds test
    // it.
    if (mMenuModeMaker)
        mpMenuMode = mMenuModeMaker();
    mpSplashMode = std::make_unique<SplashMode>();
    SetMode(mpSplashMode.get());
    return true;
}

bool BX::PostStartup(Command& rkCommand)
{
    char* acInitialMode = nullptr;
    if (rkCommand.String("initialmode", acInitialMode) > 0)
    {
        // The result is kept so that the option's buffer is freed on both ways out.
        const bool bEntered = EnterInitialMode(acInitialMode, rkCommand);
        delete[] acInitialMode;
        if (!bEntered)
            return false;
    }

    bool bActiveExists = false;
    if (mpProfileConfig)
    {
        const String kActive = mpProfileConfig->GetActive();
        // Setting the stored name again changes nothing; the call serves to learn whether that
        // profile exists, which becomes the method's result.
        bActiveExists = SetActiveProfile(kActive);
    }

    // The sound setup reads the active profile's volumes, so it follows the activation above.
    SetUpSound();
    ReadVersionHash();
    if (Wm3::Renderer* pkRenderer = GetRenderer())
        pkRenderer->SetBackgroundColor(BACKGROUND_COLOR);
    return bActiveExists;
}

bool BX::EnterInitialMode(const char* acText, Command& rkCommand)
{
    const InitialMode eMode = ParseInitialMode(acText);
    // A text that names no mode is no error: the splash mode set by Startup stays current.
    if (eMode == InitialMode::NONE)
        return true;
    if (eMode == InitialMode::SPLASH)
    {
        SetMode(mpSplashMode.get());
        return true;
    }
    // When there is no menu mode, this case falls through to the warning at the end, and the start
    // still goes on.
    if (eMode == InitialMode::MENU && mpMenuMode)
    {
        SetMode(mpMenuMode.get());
        return true;
    }
    if (eMode == InitialMode::SHADER_TEST)
    {
        mpShaderTestMode = std::make_unique<ShaderTestMode>();
        SetMode(mpShaderTestMode.get());
        return true;
    }
    if (eMode == InitialMode::VALIDATION || eMode == InitialMode::TV)
    {
        int iTrack = 0;
        if (rkCommand.Integer("trackid", iTrack) <= 0)
        {
            LogError(eMode == InitialMode::VALIDATION ? "can not open validation mode, missing parameter trackid"
                                                      : "can not open tvmode, missing parameter trackid");
            return false;
        }
        int iTournament = -1;
        // The id is set back to -1 after a failed read, whatever the reader left in it, because -1
        // stands for no tournament.
        if (rkCommand.Integer("tournamentid", iTournament) <= 0)
            iTournament = -1;
        // The two starters take their ids in opposite order. Their results are not passed on, so a
        // track they refuse leaves the current mode as it is and the method still answers true.
        if (eMode == InitialMode::VALIDATION)
            StartValidationMode(iTournament, iTrack);
        else
            StartTvMode(iTrack, iTournament);
        return true;
    }
    LogWarning("initial mode %s is not available in this build", acText);
    return true;
}

void BX::ReadVersionHash()
{
    mVersionHash = String();
    if (Wm3::Watchdog* pkWatchdog = ArkSystem::mpSystem ? ArkSystem::mpSystem->GetWatchdog() : nullptr)
    {
        // The timeout has to be set before the request, as it limits how long the next line may
        // hold up the start.
        pkWatchdog->SetTimeout(VERSION_HASH_TIMEOUT);
        pkWatchdog->GetParameter("versionhash", mVersionHash);
    }
    // Only the length is checked. A reply of 31 characters is logged and then dropped, so other
    // code finds either 32 characters or an empty string.
    if (mVersionHash.GetLength() == VERSION_HASH_LENGTH)
    {
        LogInfo("got versionhash %s", static_cast<const char*>(mVersionHash));
    }
    else
    {
        LogInfo("got no versionhash %s", static_cast<const char*>(mVersionHash));
        mVersionHash = String();
    }
}

Wm3::Launcher* BX::CreateLauncher()
{
    // With nothrow a failed allocation gives null instead of an exception.
    return new (std::nothrow) WinLauncher("textures/launcher.jpg", 0);
}

std::unique_ptr<Wm3::StringTable> BX::CreateStringTable(const Wm3::FileIO& rkFiles)
{
    // The document is kept in a member, so the root element handed to the table below outlives
    // this call.
    mpStringsDocument = Wm3::LoadXmlDocument(STRINGS_FILE, rkFiles);
    if (!mpStringsDocument)
        LogError("%s is missing or unreadable: texts show their keys", STRINGS_FILE);
    // A null root gives a table without texts, so a missing file does not end the start.
    auto pkTable = std::make_unique<Wm3::StringTable>(mpStringsDocument ? mpStringsDocument->RootElement() : nullptr);
    if (const BxAppConfig* pkConfig = GetBxAppConfig())
        pkTable->SetDefaultEdition(Wm3::ToString(pkConfig->GetEditionNumber()));
    String kLanguage;
    if (const Wm3::AppContext* pkContext = GetAppContext())
        pkContext->Get("language", kLanguage);
    pkTable->SetDefaultLanguage(kLanguage);
    return pkTable;
}

void BX::NotifyShutdown(int)
{
}

BX* BX::Get()
{
    // The cast gives null when the running application is of another class, so callers have to
    // test the result.
    return ArkSystem::mpSystem ? dynamic_cast<BX*>(ArkSystem::mpSystem->GetApplication()) : nullptr;
}

Wm3::GuiSystem* BX::CreateGuiSystem(Wm3::ArkSystem* pkSystem)
{
    // A null argument falls back to the global engine system; if that is null too, the method ends
    // as it does for a missing file.
    ArkSystem* pkEngine = pkSystem ? pkSystem : ArkSystem::mpSystem;
    mpGuiDocument = pkEngine ? Wm3::LoadXmlDocument(GUI_FILE, pkEngine->GetFileIO()) : nullptr;
    if (!mpGuiDocument)
    {
        LogError("could not load gui xml");
        return nullptr;
    }
    auto pkGui = std::make_unique<BXGui>();
    if (!pkGui->Init(mpGuiDocument->RootElement()))
    {
        LogError("could not init GuiSystem");
        return nullptr;
    }
    // The unique_ptr frees the GUI system if Init fails; only a finished one is released, and the
    // caller then owns it.
    return pkGui.release();
}

void BX::HandleEvent(const Wm3::Event& rkEvent)
{
    Wm3::GuiSystem* pkGui = ArkSystem::mpSystem ? ArkSystem::mpSystem->GetGuiSystem() : nullptr;
    if (mDeveloper && pkGui && rkEvent.IsDerived(Wm3::KeyEvent::TYPE))
    {
        const auto& rkKey = static_cast<const Wm3::KeyEvent&>(rkEvent);
        // Only the press counts; reacting to the release as well would toggle the GUI twice for
        // one keystroke.
        if (rkKey.GetKind() == Wm3::KeyEvent::KIND_KEY && !rkKey.IsReleased())
        {
            if (rkKey.GetKeyCode() == KEY_RELOAD_GUI)
            {
                // The new document is read before the old one goes, so a bad
                // file leaves the GUI as it was.
                std::unique_ptr<TiXmlDocument> pkDocument =
                    Wm3::LoadXmlDocument(GUI_FILE, ArkSystem::mpSystem->GetFileIO());
                if (!pkDocument)
                {
                    LogError("could not load gui xml");
                    return;
                }
                // The new document replaces the old one only after the GUI system has accepted it;
                // otherwise it is destroyed on return and mpGuiDocument stays.
                if (pkGui->LoadXml(pkDocument->RootElement()))
                    mpGuiDocument = std::move(pkDocument);
                return;
            }
            // Unlike the reload key, this one does not return, so the engine handles the event
            // too.
            if (rkKey.GetKeyCode() == KEY_HIDE_GUI)
                pkGui->ToggleHideGui();
        }
    }
    ArkApplication::HandleEvent(rkEvent);
}

bool BX::ReplaceKeyPlaceholders(std::u16string& rkText)
{
    const BxProfile* pkProfile = GetActiveProfile();
    const Wm3::GuiSystem* pkGui = ArkSystem::mpSystem ? ArkSystem::mpSystem->GetGuiSystem() : nullptr;
    // Texts without a bracket cannot hold a placeholder, so they skip the key lookups.
    if (!pkProfile || rkText.find(u'[') == std::u16string::npos)
        return true;
    const std::pair<const char16_t*, int> akKeys[] = {
        {u"[left]", pkProfile->GetKeyLeft()},         {u"[right]", pkProfile->GetKeyRight()},
        {u"[accel]", pkProfile->GetKeyAccel()},       {u"[break]", pkProfile->GetKeyBreak()},
        {u"[camera]", pkProfile->GetKeyCamera()},     {u"[gearup]", pkProfile->GetKeyGearUp()},
        {u"[geardown]", pkProfile->GetKeyGearDown()}, {u"[nexttrack]", pkProfile->GetKeyNext()},
        {u"[prevtrack]", pkProfile->GetKeyPrev()}};
    // The GUI system is needed only for the key names; without it those placeholders stay, but the
    // nickname is still filled in.
    for (const auto& rkKey : akKeys)
        if (pkGui)
            Wm3::ReplaceToken(rkText, rkKey.first, pkGui->ScanCodeToString(rkKey.second).c_str());
    // The nickname comes last so that its own text is not searched for key names: a player called
    // "[left]" keeps that name.
    Wm3::ReplaceToken(rkText, u"[nickname]", pkProfile->GetNickname().c_str());
    return true;
}

void BX::HeartBeat(double dAppTime)
{
    // The engine's beat comes first, so the race modes below are destroyed only after the handlers
    // it ran have returned.
    ArkApplication::HeartBeat(dAppTime);
    mpReplacedRaceMode.reset();
    // This catches a race mode that was left for another mode, such as the menu, without a new
    // race replacing it.
    if (mpRaceMode && mpRaceMode.get() != GetCurrentMode())
        mpRaceMode.reset();
}

void BX::AddBikeLoaders(Wm3::StateLoading& rkLoading) const
{
    mBikeMaster.AddLoaders(rkLoading);
}

bool BX::SetupBike(const Wm3::StateLoading& rkLoading)
{
    // Once the master exists, later calls answer true without looking at rkLoading.
    if (mBikeMaster.Exists())
        return true;
    return mBikeMaster.Setup(rkLoading, GetRenderer(),
                             ArkSystem::mpSystem ? ArkSystem::mpSystem->GetSoundRenderer() : nullptr);
}

bool BX::ReplaceRaceMode(std::unique_ptr<RaceMode> pkMode, int iTrackID, int iRaceType)
{
    // The track is tried before any member changes, so a refused mode is simply destroyed on
    // return and the running race is untouched.
    if (!pkMode || !pkMode->SetTrack(iTrackID, iRaceType))
        return false;
    // The race mode it replaces may be running the handler that got here.
    if (mpRaceMode)
        mpReplacedRaceMode = std::move(mpRaceMode);
    mpRaceMode = std::move(pkMode);
    // The old race mode is still alive in mpReplacedRaceMode here, so the engine can switch away
    // from it.
    SetMode(mpRaceMode.get());
    return true;
}

OperatorLogin BX::GetOperatorLogin() const
{
    OperatorLogin kLogin;
    // The configuration is used without a test, so callers must check it first, as
    // StartValidationMode and StartTvMode do.
    const BxAppConfig* pkConfig = GetBxAppConfig();
    kLogin.m_iEdition = pkConfig->GetEditionNumber();
    kLogin.m_kLanguage = static_cast<const char*>(pkConfig->GetLanguage());
    if (const BxProfile* pkProfile = GetActiveProfile())
    {
        kLogin.m_kNick = pkProfile->GetNickname();
        String kHash;
        // A password hash that does not convert to ASCII is left out, and the login goes on
        // without it.
        if (Utf16ToAscii(kHash, pkProfile->GetPassword().c_str()))
            kLogin.m_kPasswordHash = static_cast<const char*>(kHash);
    }
    kLogin.m_kClientHash = static_cast<const char*>(mClientHash);
    return kLogin;
}

bool BX::StartValidationMode(int iTournament, int iTrack)
{
    if (!mpSession || !GetBxAppConfig())
    {
        LogError("the validation mode needs the game server's session");
        return false;
    }
    auto pkMode = std::make_unique<RaceValidationMode>(*mpSession, iTournament);
    pkMode->SetLogin(GetOperatorLogin());
    // The race type is read on its own line because moving pkMode into the call below empties it,
    // and the order in which arguments are evaluated is not fixed.
    const int iRaceType = pkMode->GetValidationRaceType();
    if (!ReplaceRaceMode(std::move(pkMode), iTrack, iRaceType))
        return false;
    LogInfo("validation mode on track %d, tournament %d", iTrack, iTournament);
    return true;
}

bool BX::StartTvMode(int iTrack, int iTournament)
{
    if (!mpSession || !GetBxAppConfig())
    {
        LogError("the tv mode needs the game server's session");
        return false;
    }
    auto pkMode = std::make_unique<RaceTvMode>(*mpSession, iTournament);
    pkMode->SetLogin(GetOperatorLogin());
    // Unlike the validation mode, which supplies its own race type, the TV mode is given the
    // qualifying type even with a tournament.
    if (!ReplaceRaceMode(std::move(pkMode), iTrack, RaceData::Qualifying))
        return false;
    LogInfo("tv mode on track %d, tournament %d", iTrack, iTournament);
    return true;
}

LoadingScreen* BX::GetLoadingScreen()
{
    // One return serves two cases: the screen made earlier, or null when there is no engine system
    // to take the size from.
    if (mpLoadingScreen || !ArkSystem::mpSystem)
        return mpLoadingScreen.get();
    ArkSystem& rkSystem = *ArkSystem::mpSystem;
    Wm3::SlicedFileImageDefinition kDefinition(rkSystem.GetScreenWidth(), rkSystem.GetScreenHeight(),
                                               "gui/loadingscreen.jpg");
    // The replacement alters kDefinition, so it has to be applied before the loading screen is
    // made from it.
    if (const BxAppConfig* pkConfig = GetBxAppConfig())
        Wm3::TextureReplacement::Apply(pkConfig->GetTextureReplacements(), GetAppContext(), "loadingscreen",
                                       kDefinition);
    mpLoadingScreen = std::make_unique<LoadingScreen>("gui", kDefinition, "loading", 1.0f);
    mpLoadingScreen->Bind(GetRenderer());
    if (Wm3::Renderer* pkRenderer = GetRenderer())
        pkRenderer->FinishPendingWork();
    rkSystem.GetTaskManager().Flush();
    return mpLoadingScreen.get();
}

BxProfile* BX::GetActiveProfile() const
{
    return mpProfileConfig ? mpProfileConfig->GetBxProfile(mpProfileConfig->GetActive()) : nullptr;
}

bool BX::SetActiveProfile(const char* acName)
{
    // An unknown name leaves the active profile as it was.
    if (!mpProfileConfig || !mpProfileConfig->GetProfile(acName))
        return false;
    mpProfileConfig->SetActive(acName);
    return true;
}

bool BX::HasTrackScene(int iTrack) const
{
    const BxAppConfig* pkConfig = GetBxAppConfig();
    String kName;
    String kSkybox;
    int iStart = 0;
    Wm3::TArray<int> kCheckpoints;
    // GetTrack fills in all the track's values, but only the name is used, to build the path of
    // the scene file.
    if (!pkConfig || !ArkSystem::mpSystem || !pkConfig->GetTrack(iTrack, kName, kSkybox, iStart, kCheckpoints))
        return false;
    return ArkSystem::mpSystem->GetFileIO().FileExists(String("scene/") + kName + "/scene.wmof");
}

void BX::ShowNetworkError(AnswerBox& rkBox, const std::u16string& rkMessage, int iCode)
{
    rkBox.Dialog = "networkbox";
    rkBox.TextElement = "networkbox_message";
    // A key left from earlier use of the box would take the place of the text set below.
    rkBox.TranslationKey.clear();
    // As an unsigned number a negative code becomes very large, so one comparison rejects both
    // ends. Code 16 gives "ERROR_WRONGPACKETHASH", while 17 and -1 give "Error 17" and "Error -1".
    const unsigned int uiCode = static_cast<unsigned int>(iCode);
    if (!rkMessage.empty())
    {
        rkBox.Text = rkMessage;
    }
    else if (uiCode < std::size(SERVER_ERROR_NAMES))
    {
        rkBox.Text = SERVER_ERROR_NAMES[uiCode];
    }
    else
    {
        const std::string kText = "Error " + std::to_string(iCode);
        // Copying character by character widens the text correctly because it holds only ASCII.
        rkBox.Text.assign(kText.begin(), kText.end());
    }
}

void BX::ShowAnswerBox(const AnswerBox& rkBox)
{
    LogInfo("server answer: box %s (%s)", rkBox.Dialog.c_str(),
            !rkBox.TranslationKey.empty() ? rkBox.TranslationKey.c_str()
            : rkBox.TextElement.empty()   ? "its own text"
                                          : "a text of the answer");
    BX* pkGame = ArkSystem::mpSystem ? dynamic_cast<BX*>(ArkSystem::mpSystem->GetApplication()) : nullptr;
    // Without a running game the box is only logged.
    if (pkGame)
        pkGame->mShownBoxes.push_back(rkBox);
}
