/*
 * Reads a version file in a single pass, cutting the text into lines in place. The first five
 * lines fill the file's head; later ones build one Packet at a time, which an empty line closes
 * and sorts into the installed or the needed list by looking at the disk. The packets' whole-file
 * digests are handed out only after the last block, when their number can be checked. After an
 * error the values read so far stay in the result, so callers have to test m_iFailed.
 */
#include "updater/version/VersionFile.h"

#include "base/digest/SHA256.h"
#include "updater/version/InstallPath.h"

#include <cstring>
#include <string_view>

namespace {

constexpr char Magic[] = "ArborVersionFile";
// Index of the first block line, counted from 0, and thus also the least number of lines a file
// must have.
constexpr int FirstBlockLine = 5;

std::u16string Widen(std::string_view text)
{
    return std::u16string(text.begin(), text.end());
}

// Only records the error; leaving the parser is up to the caller. The number is a line index from
// 0, or the count of lines read when the text ends too early.
void Fail(VersionFile& file, const char* message, int line)
{
    file.m_kErrorText = Widen(message) + Widen(std::to_string(line));
    file.m_iFailed = 1;
}

// Cuts off the next field of blanks-separated text: skips blanks, ends the
// field at the next blank. Null when none is left.
char* NextField(char*& cursor)
{
    while (*cursor == ' ')
        ++cursor;
    if (!*cursor)
        return nullptr;
    char* field = cursor;
    while (*cursor && *cursor != ' ')
        ++cursor;
    // Writes a NUL over the blank and steps past it, so that each field is a string inside the
    // text itself: "a  b" gives "a", then "b", then null.
    if (*cursor)
        *cursor++ = 0;
    return field;
}

// Decimal digits up to the first non-digit; values past 32 bits wrap, as
// the accumulation in an unsigned 32-bit number does.
std::uint32_t ReadDecimal(const char* text)
{
    std::uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10 + static_cast<std::uint32_t>(*text - '0');
    return value;
}

bool IsLowerHexDigest(const char* text)
{
    if (std::strlen(text) != 64)
        return false;
    for (const char* p = text; *p; ++p)
        if (!((*p >= '0' && *p <= '9') || (*p >= 'a' && *p <= 'f')))
            return false;
    return true;
}

// Splits the digest line into its digests (the text's first); false when it
// is not one.
bool ReadDigestLine(char* line, std::vector<Wm3::String>& digests)
{
    char* cursor = line;
    const char* tag = NextField(cursor);
    if (!tag || std::strcmp(tag, DigestLineTag) != 0)
        return false;
    while (const char* digest = NextField(cursor))
        digests.push_back(digest);
    return true;
}

// Gives each packet its whole-file digest; false when the count or a
// digest's form is wrong.
bool AssignFileDigests(VersionFile& file, const std::vector<Wm3::String>& digests)
{
    const std::size_t blocks = file.m_kNeededPackets.size() + file.m_kInstalledPackets.size();
    // The text's own digest comes on top of one for each block.
    if (digests.size() != blocks + 1)
        return false;
    for (const Wm3::String& digest : digests)
        if (!IsLowerHexDigest(digest))
            return false;
    // Sorting has split the blocks over two lists, so m_uiIndex leads back to their order in the
    // text. If block 1 of blocks 0 to 2 is installed, block 2 is second in the needed list but
    // still takes digests[3].
    for (std::vector<Packet>* list : {&file.m_kNeededPackets, &file.m_kInstalledPackets})
        for (Packet& packet : *list)
            packet.m_kFileHash = digests[packet.m_uiIndex + 1];
    return true;
}

}  // namespace

VersionFile ParseVersionFile(char* text)
{
    VersionFile file;
    if (!text)
        text = const_cast<char*>("");

    Packet packet;
    bool bBlockOpen = false;
    std::uint32_t packetCounter = 0;
    bool bDigestLine = false;
    std::vector<Wm3::String> digests;
    int lineCount = 0;

    // Lines end at a CR (a run of CRs is one end); one LF right after a CR
    // belongs to the line end.
    char* cursor = text;
    for (int i = 0;; ++i)
    {
        // Past the start, cursor stands behind a cut CR, so an LF there is skipped. An LF that
        // opens the text is kept in the first line, which then fails the comparison with Magic.
        const bool bAfterCarriageReturn = cursor > text || *cursor == '\r';
        while (*cursor == '\r')
            ++cursor;
        // The end is tested before the LF is skipped, so a text ending in CR LF gives one more
        // empty line. That line counts in lineCount and closes a block that is still open.
        if (!*cursor)
            break;
        if (bAfterCarriageReturn && *cursor == '\n')
            ++cursor;
        char* line = cursor;
        while (*cursor && *cursor != '\r')
            ++cursor;
        if (*cursor)
            *cursor++ = 0;
        lineCount = i + 1;

        switch (i)
        {
        case 0:
            if (std::strcmp(line, Magic) != 0)
            {
                Fail(file, "Bad VersionFile! (no magic) line ", 0);
                return file;
            }
            continue;
        case 1:
        {
            // The URL is the whole rest behind the first blank; a blank at the very start would
            // leave the hash empty.
            char* blank = std::strchr(line, ' ');
            if (!blank || blank == line)
            {
                Fail(file, "Bad VersionFile! (no space) line ", 1);
                return file;
            }
            *blank = 0;
            file.m_kUpdaterHash = line;
            file.m_kUpdaterUrl = blank + 1;
            const char* slash = std::strrchr(blank + 1, '/');
            if (!slash)
            {
                Fail(file, "Bad VersionFile! (no slash) line ", 1);
                return file;
            }
            // An empty name is refused as well, so a URL ending in '/' fails here.
            if (!IsSafeFileName(slash + 1))
            {
                Fail(file, "Bad VersionFile! (bad path) line ", 1);
                return file;
            }
            file.m_kUpdaterName = slash + 1;
            continue;
        }
        case 2:
            if (!(line[0] >= '0' && line[0] <= '9'))
            {
                Fail(file, "Bad VersionFile! (update number) line ", 2);
                return file;
            }
            file.m_uiUpdateNumber = ReadDecimal(line);
            continue;
        case 3:
            file.m_kNextFile = line;
            continue;
        case 4:
            bDigestLine = ReadDigestLine(line, digests);
            if (bDigestLine)
            {
                // The digest covers the text behind this line and has to be taken now: cutting the
                // later lines puts NULs in place of their CRs, and strlen would stop at the first.
                const char* rest = *cursor == '\n' ? cursor + 1 : cursor;
                const Wm3::String textDigest = DigestToHex(SHA256Buffer(rest, static_cast<int>(std::strlen(rest))));
                if (digests.empty() || textDigest != digests[0])
                {
                    Fail(file, "Bad VersionFile! (text digest) line ", 4);
                    return file;
                }
            }
            continue;
        default:
            break;
        }

        // bBlockOpen alone tells a file line from a header: the first non-empty line after a
        // closed block is a header, and further empty lines between blocks do nothing.
        if (*line && bBlockOpen)
        {
            if (!IsSafeInstallPath(line))
            {
                Fail(file, "Bad VersionFile! (bad path) line ", i);
                return file;
            }
            packet.AddFile(line);
        }
        else if (*line)
        {
            char* fields = line;
            const char* hash = NextField(fields);
            if (!hash)
            {
                Fail(file, "Bad VersionFile! (no paket hash) line ", i);
                return file;
            }
            const char* url = NextField(fields);
            if (!url)
            {
                Fail(file, "Bad VersionFile! (no paket url) line ", i);
                return file;
            }
            const char* size = NextField(fields);
            // Starts from a fresh Packet, or the previous block's files would stay in its list.
            packet = Packet();
            packet.m_kHash = hash;
            packet.m_kUrl = url;
            packet.m_iSize = size ? static_cast<std::int32_t>(ReadDecimal(size)) : 0;
            packet.m_uiIndex = packetCounter++;
            // UrlFileName gives an empty name for a URL without '/', so that case is refused here
            // too.
            if (!IsSafeFileName(UrlFileName(packet.m_kUrl)))
            {
                Fail(file, "Bad VersionFile! (bad path) line ", i);
                return file;
            }
            bBlockOpen = true;
        }
        else if (bBlockOpen)
        {
            (IsPacketInstalled(packet) ? file.m_kInstalledPackets : file.m_kNeededPackets).push_back(packet);
            bBlockOpen = false;
        }
    }

    // This error and the next cannot both occur: a block opens from the sixth line on, when the
    // text is no longer short.
    if (lineCount < FirstBlockLine)
        Fail(file, "Bad VersionFile! (short file) line ", lineCount);
    if (bBlockOpen)
        Fail(file, "Bad VersionFile! (end of file) line ", lineCount);
    else if (!file.m_iFailed && bDigestLine && !AssignFileDigests(file, digests))
        Fail(file, "Bad VersionFile! (packet digests) line ", 4);
    return file;
}
