#pragma once

namespace Wm3 {
class ModeState;
}  // namespace Wm3

class MenuMode;

// What the online start states share: where an online race goes once the
// player is known, and the log-in every start request carries.
class OnlineStart
{
public:
    // The start state of the menu's race type: the qualifying start for a
    // qualifying race, the tournament start otherwise (null while the mode
    // has none).
    static Wm3::ModeState* GetStartState(const MenuMode& rkMode);

    // Gives the game's session the log-in of the active profile: the
    // edition, the language, the nickname, the stored password hash, an
    // empty text and the client hash (GetClientHash). False without a game,
    // session or active profile.
    static bool Connect(const char* acLanguage);

    // The client hash the log-in carries: with the developer switch the
    // build's client version hash when the build sets one, otherwise the
    // installation's version hash from the update check.
    static const char* GetClientHash();

    // The build's client version hash for developers (empty: none).
    static const char* const DEVELOPER_CLIENT_HASH;
};
