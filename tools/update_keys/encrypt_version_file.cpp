// Encrypts a plain version file for the update server with a test key:
//   encrypt_version_file NAME.key PLAIN.txt OUT.txt.bin
#include "updater/release/TestKeyPair.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

// An empty file still counts as read: the result is the state of file itself, which goes bad when
// it cannot be opened, while inserting nothing marks only content.
bool ReadWhole(const char* path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: encrypt_version_file KEY PLAIN OUT\n");
        return 2;
    }
    std::string keyText, plain;
    TestKeyPair pair;
    // The key is parsed only after it was read, so both failures share one message. A failed run
    // returns 1, a wrong call 2.
    if (!ReadWhole(argv[1], keyText) || !ReadPrivateKeyText(keyText, pair))
    {
        std::fprintf(stderr, "encrypt_version_file: %s is not a private key file\n", argv[1]);
        return 1;
    }
    if (!ReadWhole(argv[2], plain))
    {
        std::fprintf(stderr, "encrypt_version_file: %s cannot be read\n", argv[2]);
        return 1;
    }
    // An empty cipher stands for a failed encryption and is tested below with the stream; OUT has
    // been created or emptied by then.
    const std::vector<unsigned char> cipher = EncryptVersionFile(plain, pair);
    std::ofstream out(argv[3], std::ios::binary);
    out.write(reinterpret_cast<const char*>(cipher.data()), static_cast<std::streamsize>(cipher.size()));
    if (cipher.empty() || !out)
    {
        std::fprintf(stderr, "encrypt_version_file: %s could not be written\n", argv[3]);
        return 1;
    }
    return 0;
}
