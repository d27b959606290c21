/*
 * Holds the menu's states and what they share: the background picture, the music and the chosen
 * race type. Activation enters the loading state and starts the music; while that state is
 * current, Update and Draw run the loading screen, and afterwards Draw shows the background if
 * CreateBackground has made it. Deactivation clears the state and stops the music but keeps the
 * channel and the picture for the next activation.
 */
#include "bx/menu/MenuMode.h"

#include "base/log/Log.h"
#include "bx/app/BX.h"
#include "bx/menu/StateMenuCredits.h"
#include "bx/menu/StateMenuHelp.h"
#include "bx/menu/StateMenuLoading.h"
#include "bx/menu/StateMenuMain.h"
#include "bx/menu/StateMenuOptions.h"
#include "bx/menu/StateMenuOptionsControl.h"
#include "bx/menu/StateMenuOptionsPlayer.h"
#include "bx/menu/StateMenuOptionsProfiles.h"
#include "bx/menu/StateMenuOptionsSound.h"
#include "bx/menu/StateMenuPlay.h"
#include "bx/menu/StateMenuTrackSelection.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/gui/GuiSystem.h"
#include "platform/arbor/image/ScreenImage.h"
#include "platform/arbor/image/TextureReplacement.h"
#include "sound/AudioHub/Tools.h"

// The states receive the mode's pointer while its members are still being constructed, so their
// constructors may keep it but must not count on the other states being there.
MenuMode::MenuMode()
    : mRaceType(Training), mpLoading(std::make_unique<StateMenuLoading>(this)),
      mpMain(std::make_unique<StateMenuMain>(this)), mpCredits(std::make_unique<StateMenuCredits>(this)),
      mpHelp(std::make_unique<StateMenuHelp>(this)), mpOptions(std::make_unique<StateMenuOptions>(this)),
      mpOptionsProfiles(std::make_unique<StateMenuOptionsProfiles>(this)),
      mpOptionsSound(std::make_unique<StateMenuOptionsSound>(this)),
      mpOptionsControl(std::make_unique<StateMenuOptionsControl>(this)),
      mpOptionsPlayer(std::make_unique<StateMenuOptionsPlayer>(this)), mpPlay(std::make_unique<StateMenuPlay>(this)),
      mpTrackSelection(std::make_unique<StateMenuTrackSelection>(this))
{
}

MenuMode::~MenuMode()
{
    // No state stays current while the states go.
    SetState(nullptr);
}

bool MenuMode::IsOnlineEdition()
{
    BX* pkGame = BX::Get();
    Wm3::String kName;
    bool bOnline = true;
    // A failed lookup sets the value back to true, so whatever the call left in it does not count.
    // Without a game or a configuration the initial true stands.
    if (pkGame && pkGame->GetBxAppConfig() && !pkGame->GetBxAppConfig()->GetEdition(kName, bOnline))
        bOnline = true;
    return bOnline;
}

void MenuMode::Update(double dFrameTime)
{
    Mode::Update(dFrameTime);
    BX* pkGame = BX::Get();
    // Tested after the base update, because the state may have left loading during this same
    // frame.
    if (pkGame && GetState() == mpLoading.get())
        pkGame->GetLoadingScreen()->Update(pkGame->GetAppTime());
}

void MenuMode::Draw()
{
    Wm3::ArkSystem* pkSystem = Wm3::ArkSystem::mpSystem;
    BX* pkGame = BX::Get();
    if (!pkSystem || !pkGame)
        return;
    if (GetState() == mpLoading.get())
        pkGame->GetLoadingScreen()->Draw(pkSystem->GetRenderer());
    else if (mpBackground)
        mpBackground->Draw(pkSystem->GetRenderer());
}

void MenuMode::CreateMusic()
{
    Sound::SoundRenderer* pkRenderer = Wm3::ArkSystem::mpSystem ? Wm3::ArkSystem::mpSystem->GetSoundRenderer() : nullptr;
    if (!pkRenderer)
        return;
    mpMusicSample = Sound::Tools::CreateSample(pkRenderer, MUSIC_FILE);
    // A missing sample also gives a null channel, so one test below covers both failures. The
    // channel then stays null, and the next activation tries again.
    mpMusicChannel = mpMusicSample ? Sound::Tools::Channel2dFromSource(pkRenderer, mpMusicSample, true) : nullptr;
    if (!mpMusicChannel)
    {
        Wm3::LogWarning("menu: no music channel for %s", MUSIC_FILE);
        return;
    }
    mpMusicChannel->SetLooped(true);
    BX* pkGame = BX::Get();
    // The profile's volume is read only when the channel is made; later activations reuse the
    // channel without reading it again.
    if (BxProfile* pkProfile = pkGame ? pkGame->GetActiveProfile() : nullptr)
        mpMusicChannel->SetVolume(static_cast<float>(pkProfile->GetMusicVolume()), 0.0f, false);
}

void MenuMode::NotifyActivation()
{
    SetState(mpLoading.get());
    if (!mpMusicChannel)
        CreateMusic();
    if (mpMusicChannel)
        mpMusicChannel->Play();
}

void MenuMode::NotifyDeactivation()
{
    // The state is left before CloseAll, so dialogs it leaves open are closed as well.
    SetState(nullptr);
    if (Wm3::ArkSystem::mpSystem && Wm3::ArkSystem::mpSystem->GetGuiSystem())
        Wm3::ArkSystem::mpSystem->GetGuiSystem()->CloseAll();
    if (mpMusicChannel)
        mpMusicChannel->Stop();
}

void MenuMode::CreateBackground()
{
    Wm3::ArkSystem* pkSystem = Wm3::ArkSystem::mpSystem;
    BX* pkGame = BX::Get();
    if (mpBackground || !pkSystem || !pkGame)
        return;
    const int iWidth = pkSystem->GetScreenWidth();
    const int iHeight = pkSystem->GetScreenHeight();
    Wm3::SlicedFileImageDefinition kDefinition(iWidth, iHeight, BACKGROUND_FILE);
    // The definition already names the standard file; a replacement can take its place, and
    // without a configuration the standard file stays.
    if (pkGame->GetBxAppConfig())
        Wm3::TextureReplacement::Apply(pkGame->GetBxAppConfig()->GetTextureReplacements(), pkGame->GetAppContext(),
                                       BACKGROUND_KEY, kDefinition);
    mpBackground = std::make_unique<Wm3::ScreenImage>(kDefinition, 0, 0, iWidth, iHeight, SLICE_SIZE);
    mpBackground->Bind(pkSystem->GetRenderer());
}
