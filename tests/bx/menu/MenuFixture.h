#pragma once

#include "bx/app/BX.h"
#include "bx/app/BXGui.h"
#include "bx/menu/MenuMode.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/sound/SoundSystem.h"

#include <tinyxml.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A game application test double whose configuration a test sets.
class MenuTestGame : public BX
{
public:
    using BX::SetAppConfig;
};

// The menu mode of a game on the demo installation (its gui/gui.xml, fonts
// and track scenes "forest", "quarry" and "valley") on a 1280 x 720 null
// display, with the application configuration and profile file a test
// gives, made current and run to the main menu.
class MenuFixture
{
public:
    // An application configuration with editions 1 (online) and 2
    // (offline) and the tracks (id, name) in that order.
    static std::string AppConfig(const std::vector<std::pair<int, std::string>>& rkTracks);
    // Tracks 1 "forest", 2 "nowhere" (no scene), 3 "quarry", 4 "valley".
    static const std::vector<std::pair<int, std::string>> DEMO_TRACKS;

    MenuFixture();
    ~MenuFixture();

    // Starts the game: configuration for the edition (empty: the demo
    // tracks), the profile file's XML (its first profile active), the GUI,
    // the menu mode current and run until the main menu shows.
    void Start(const std::string& rkProfiles, int iEdition = 1, const std::string& rkAppConfig = std::string());
    // Before Start: the game gets sound, SpatialMixer on the audio library's
    // loopback device (BassLoopback.h renders it).
    void StartSound();

    // One frame of the game (GUI and mode) of 0.05 s.
    void Frame();
    // The element of the top dialog with the id: focused and fired with
    // Return, as a player would.
    void Fire(const char* acId);
    // Types text into the top dialog's focused element, first focusing acId.
    void Type(const char* acId, const std::u16string& rkText);
    // A key of a device goes down or up.
    void Key(int iDevice, int iKeyCode, bool bDown);

    Wm3::ModeState* GetState() const { return m_pkMenu->GetState(); }
    Wm3::GuiDialog* GetTop() const { return m_pkGui->GetTopDialog(); }
    std::string GetTopId() const;
    BxProfile* GetProfile() const { return m_kGame.GetActiveProfile(); }
    // The text kept for the key by the GUI system.
    std::u16string GetSetText(const char* acKey) const;
    // The same as single-byte text (a text key, as translations without a
    // string table show).
    std::string GetSetAscii(const char* acKey) const;

    Wm3::ArkSystem m_kSystem;
    MenuTestGame m_kGame;
    MenuMode* m_pkMenu = nullptr;
    BXGui* m_pkGui = nullptr;

private:
    std::unique_ptr<TiXmlDocument> m_pkStrings;
    std::unique_ptr<Wm3::SoundSystem> m_pkSound;
    double m_dTime = 0.0;
};
