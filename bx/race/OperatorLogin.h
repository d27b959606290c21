#pragma once

#include <string>

// The game-server log-in of an operator mode (the validation and TV modes):
// edition, language, nickname, the profile's password hash and the client
// version hash, as Wm3::Session::Connect takes them.
struct OperatorLogin
{
    int m_iEdition = 1;
    std::string m_kLanguage;
    std::u16string m_kNick;
    std::string m_kPasswordHash;
    std::string m_kClientHash;
};
