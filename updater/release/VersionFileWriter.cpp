/*
 * Writes the text that ParseVersionFile reads back. The blocks are put together first, because the
 * digest line stands above them yet holds the SHA-256 of exactly their bytes, from behind its own
 * line end to the end of the text.
 */
#include "updater/release/VersionFileWriter.h"

#include "base/digest/SHA256.h"
#include "updater/version/VersionFile.h"

std::string WriteVersionFileText(const VersionFileContent& content)
{
    std::string blocks;
    for (const VersionFileBlock& block : content.m_kBlocks)
    {
        blocks += std::string(static_cast<const char*>(block.m_kHash)) + " " +
                  static_cast<const char*>(block.m_kUrl) + " " + std::to_string(block.m_uiSize) + "\r\n";
        for (const std::string& file : block.m_kFiles)
            blocks += file + "\r\n";
        // The empty line closes the block; without it the parser would read the next header as a
        // file line.
        blocks += "\r\n";
    }
    std::string digestLine;
    if (content.m_bDigestLine)
    {
        const Wm3::String textDigest = DigestToHex(SHA256Buffer(blocks.data(), static_cast<int>(blocks.size())));
        digestLine = std::string(DigestLineTag) + " " + static_cast<const char*>(textDigest);
        // Block order matters: the parser counts the text's digest as 0 and takes the one for
        // block i from place i + 1.
        for (const VersionFileBlock& block : content.m_kBlocks)
            digestLine += std::string(" ") + static_cast<const char*>(block.m_kFileHash);
    }
    // The fifth line is written even when it is empty, because the parser looks for blocks from
    // the sixth line on.
    return std::string("ArborVersionFile\r\n") + static_cast<const char*>(content.m_kUpdaterHash) + " " +
           static_cast<const char*>(content.m_kUpdaterUrl) + "\r\n" + std::to_string(content.m_uiUpdateNumber) +
           "\r\n" + static_cast<const char*>(content.m_kNextFile) + "\r\n" + digestLine + "\r\n" + blocks;
}
