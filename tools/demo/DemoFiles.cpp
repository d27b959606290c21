/*
 * Gathers the demo's files in memory by path and then writes them out as a whole. AddText and
 * AddObjects turn their input into bytes and hand them to Add, so its path and duplicate checks
 * cover each way in. Write leaves the collection unchanged, so one collection can go to several
 * folders, scrambled or plain.
 */
#include "tools/demo/DemoFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "base/core/TArray.h"
#include "base/random/ScrambleBuffer.h"
#include "platform/arbor/file/FileIO.h"
#include "platform/arbor/mode/ObjectFile.h"
#include "platform/wm3/object/Stream.h"

bool DemoFiles::Add(const std::string& rkPath, Bytes kBytes)
{
    Wm3::String kRelative;
    // The path must come back from GetRelativePath unchanged, because the same text serves as map
    // key, place on disk and scrambling name.
    if (!Wm3::FileIO::GetRelativePath(rkPath.c_str(), kRelative) || rkPath != static_cast<const char*>(kRelative))
    {
        std::fprintf(stderr, "make_demo: the path %s is not a plain relative path\n", rkPath.c_str());
        return false;
    }
    // For a path already present emplace keeps the first entry.
    if (!m_kFiles.emplace(rkPath, std::move(kBytes)).second)
    {
        std::fprintf(stderr, "make_demo: the file %s is made twice\n", rkPath.c_str());
        return false;
    }
    return true;
}

bool DemoFiles::AddText(const std::string& rkPath, const std::string& rkText)
{
    return Add(rkPath, Bytes(rkText.begin(), rkText.end()));
}

bool DemoFiles::AddObjects(const std::string& rkObjectPath, const std::vector<Wm3::Object*>& rkTopLevel)
{
    Wm3::Stream kStream;
    for (Wm3::Object* pkObject : rkTopLevel)
        kStream.Insert(pkObject);
    Wm3::TArray<unsigned char> kBytes;
    if (!kStream.Save(kBytes))
    {
        std::fprintf(stderr, "make_demo: %s cannot be saved: %s\n", rkObjectPath.c_str(), kStream.GetLastError());
        return false;
    }
    return Add(static_cast<const char*>(Wm3::GetObjectFileName(rkObjectPath.c_str())),
               Bytes(kBytes.GetArray(), kBytes.GetArray() + kBytes.GetQuantity()));
}

bool DemoFiles::Write(const std::string& rkDirectory, bool bScrambled) const
{
    for (const auto& [rkPath, rkBytes] : m_kFiles)
    {
        const std::filesystem::path kFile = std::filesystem::path(rkDirectory) / rkPath;
        std::error_code kError;
        std::filesystem::create_directories(kFile.parent_path(), kError);
        // ScrambleBuffer works in place, so it gets a copy and m_kFiles stays plain for the next
        // Write.
        Bytes kStored = rkBytes;
        if (bScrambled && Wm3::FileIO::IsStoredScrambled(rkPath.c_str()))
            ScrambleBuffer(rkPath.c_str(), kStored.data(), static_cast<int>(kStored.size()));
        std::ofstream kOut(kFile, std::ios::binary | std::ios::trunc);
        kOut.write(reinterpret_cast<const char*>(kStored.data()), static_cast<std::streamsize>(kStored.size()));
        // Closing first flushes the buffer, so the check below catches late write errors as well
        // as a failed open.
        kOut.close();
        if (!kOut)
        {
            std::fprintf(stderr, "make_demo: cannot write %s\n", kFile.c_str());
            return false;
        }
    }
    return true;
}
