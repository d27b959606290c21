#pragma once

#include "platform/arbor/network/ClientRequest.h"

#include <string>

// A rider's account on the local game server, as the tests make one.
namespace RiderAccount {

// base64(SHA-256(MD5("secret1"))) and the same of "wrong12": the password
// hash the game sends.
inline const char* const PASSWORD_HASH = "73t1sPS5svDENYOUm8T7XIVnSoKr/0CGXfM1sXixcY0=";
inline const char* const WRONG_HASH = "JmA4E6lmL2Ad7iFLK5+V8Ag46vDm3qC2EtBbDEF2NOw=";
// A client version hash the server takes.
inline const char* const CLIENT_HASH = "0123456789abcdef0123456789abcdef";

// An e-mail address of the rider's own (the server takes each address once).
inline std::u16string EmailOf(const std::u16string& rkNick)
{
    unsigned int uiHash = 2166136261u;
    for (char16_t c : rkNick)
        uiHash = (uiHash ^ c) * 16777619u;
    std::u16string kEmail = u"rider";
    for (int iShift = 28; iShift >= 0; iShift -= 4)
        kEmail += u"0123456789abcdef"[(uiHash >> iShift) & 15u];
    return kEmail + u"@example.org";
}

// The registration request of rkNick with PASSWORD_HASH, for Network::Send.
inline Wm3::ClientRequest* NewRegistration(const std::u16string& rkNick)
{
    auto* pkRequest = new Wm3::ClientRequest;
    pkRequest->AddCommand("register_bx");
    pkRequest->AddParameter("nick", rkNick);
    pkRequest->AddParameter("email", EmailOf(rkNick));
    pkRequest->AddParameter("firstname", std::u16string(u"Ann"));
    pkRequest->AddParameter("lastname", std::u16string(u"Rider"));
    pkRequest->AddParameter("birthyear", std::u16string(u"1990"));
    pkRequest->AddParameter("fk_country", 3);
    pkRequest->AddParameter("zipcode", std::u16string(u"12345"));
    pkRequest->AddParameter("male", 0);
    pkRequest->AddParameter("infomode", 1);
    std::u16string kHash;
    for (const char* ac = PASSWORD_HASH; *ac; ++ac)
        kHash += static_cast<char16_t>(*ac);
    pkRequest->AddParameter("pass", kHash);
    pkRequest->AddParameter("clientedition", 1);
    return pkRequest;
}

}  // namespace RiderAccount
