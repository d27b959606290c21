#pragma once

#include "updater/release/TestKeyPair.h"
#include "updater/release/VersionFileWriter.h"

#include <map>
#include <string>
#include <vector>

// The files of one release: installation path to plain bytes.
using FileSet = std::map<std::string, std::vector<unsigned char>>;

// A file's bytes as the installation holds them (scrambled with its path
// unless a program or library).
std::vector<unsigned char> InstalledBytes(const std::string& path, std::vector<unsigned char> bytes);

// The installed form of a whole release.
FileSet InstalledForm(const FileSet& release);

// Every file below directory, by path relative to it; the client's own logs
// are left out.
FileSet ReadInstalledTree(const std::string& directory);

// One key pair for all tests of a process (making one takes a while).
const TestKeyPair& SharedTestKey();

// Deterministic bytes for test files.
std::vector<unsigned char> TestBytes(std::size_t size, unsigned int seed);

// An update tree in a served folder, made as the release makes it: each
// version's packet 0 (the patch) holds the files new or changed since the
// version before (every file for the first), packet 1 the unchanged rest;
// the version files form a chain from the newest (at VersionPath) back to
// the first, each encrypted with the site's key.
class UpdateSite
{
public:
    // host is "127.0.0.1:port" of the server that serves root.
    UpdateSite(const std::string& root, const std::string& host, const TestKeyPair& key);

    // Adds the next version and serves it as the newest.
    void AddVersion(const FileSet& files);

    // The content of a version's file (from 0), to write changed forms.
    const VersionFileContent& GetContent(int version) const { return m_kContents.at(version); }
    // Serves text, encrypted with key, as the version's file (and as the
    // newest when the version is the last).
    void ServeVersionFile(int version, const std::string& text, const TestKeyPair& key);
    // The served file of a version's packet, to damage it.
    std::string PacketFile(int version, int packet) const;
    // The served newest version file.
    std::string NewestFile() const { return m_kRoot + VersionPath(); }

    static const char* VersionPath() { return "/game/versions/version.1.demo.txt.bin"; }
    const TestKeyPair& GetKey() const { return m_kKey; }

private:
    std::string VersionFileName(int version) const;

    std::string m_kRoot;
    std::string m_kHost;
    TestKeyPair m_kKey;
    std::vector<FileSet> m_kVersions;
    std::vector<VersionFileContent> m_kContents;
};
