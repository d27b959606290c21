// Makes an RSA key pair for trying the updater against a test server:
//   make_test_key NAME
// writes NAME.pub (the public key text, the Updater's key setting) and
// NAME.key (the private half, for encrypt_version_file). Never for a real
// release.
#include "updater/release/TestKeyPair.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_test_key NAME\n");
        return 2;
    }
    TestKeyPair pair;
    if (!MakeTestKeyPair(pair))
    {
        std::fprintf(stderr, "make_test_key: no key could be made\n");
        return 1;
    }
    const std::string name = argv[1];
    std::ofstream(name + ".pub") << pair.m_kPublicKeyText << "\n";
    ::umask(077);
    std::ofstream privateFile(name + ".key");
    privateFile << PrivateKeyText(pair);
    if (!privateFile)
    {
        std::fprintf(stderr, "make_test_key: %s.key could not be written\n", name.c_str());
        return 1;
    }
    return 0;
}
