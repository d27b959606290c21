/*
 * Takes a typed password from UTF-16 through UTF-8 and two digests to base64, and back to the
 * UTF-16 string type the profile takes.
 */
#include "bx/menu/PasswordHash.h"

#include "base/codec/Base64.h"
#include "base/digest/MD5.h"
#include "base/digest/SHA256.h"
#include "base/text/TextConversion.h"

std::u16string HashPassword(const std::u16string& rkPassword)
{
    Wm3::String kUtf8;
    Wm3::Utf16ToUtf8(kUtf8, rkPassword.c_str());
    unsigned char aucMd5[16];
    Wm3::MD5(aucMd5, static_cast<const char*>(kUtf8), kUtf8.GetLength());
    unsigned char aucSha[32];
    // The second digest covers the first one's 16 raw bytes, not a hex text of them.
    Wm3::SHA256(aucSha, aucMd5, sizeof(aucMd5));
    std::u16string kHash;
    Wm3::AsciiToUtf16(kHash, Wm3::BinToBase64(aucSha, sizeof(aucSha)));
    return kHash;
}
