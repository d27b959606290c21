/*
 * Brings an installation up to date as a state machine that its owner drives by calling Step again
 * and again. It loads the version file, follows the chain to older ones until one fits the
 * installation, and from that builds the list of packets to download and unpack one by one. A
 * different Updater program named by the first version file comes before any packet. One transfer
 * runs at a time, and PollDownload sorts its outcome into running, usable or ended. Failures leave
 * a text in m_kErrorText and the state at StateError or StateOffline.
 */
#include "updater/client/Updater.h"

#include "base/codec/Hex.h"
#include "base/digest/MD5.h"
#include "base/digest/SHA256.h"
#include "base/file/System.h"
#include "base/log/UpdaterLog.h"
#include "base/random/ScrambleBuffer.h"
#include "platform/os/Clock.h"
#include "updater/client/Proxy.h"
#include "updater/client/UiTexts.h"
#include "updater/http/Transfer.h"
#include "updater/packet/UnpackPacket.h"
#include "updater/packet/WriteUpdateFile.h"
#include "updater/rsa/PublicKey.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>

namespace {

// With a proxy set, retries 1 to 3 still use it and 4 to 6 go direct; the next failure after those
// means offline.
constexpr int MaximumRetries = 6;
constexpr int RetriesThroughProxy = 3;
constexpr int RetryPauseMilliseconds = 100;
constexpr std::string_view HtmlPageStart = "<!DOCTYPE";

// Failed downloads of the whole process.
int s_iRetryCounter = 0;

// Each byte becomes one character; UTF-8 is not decoded.
std::u16string Widen(std::string_view text)
{
    return std::u16string(text.begin(), text.end());
}

void Log(const std::string& text)
{
    WriteUpdaterLog(text.c_str());
}

}  // namespace

// With game "g", edition "e" and endowment "d" the path is "/g/versions/version.e.d.txt.bin"; a
// test directory "t" gives "/t/test/version.e.d.txt.bin" and game is not used.
Wm3::String VersionFilePath(const char* game, const char* edition, const char* endowment, const char* testDirectory)
{
    const std::string tail = std::string("version.") + edition + "." + endowment + ".txt.bin";
    if (testDirectory && *testDirectory)
        return (std::string("/") + testDirectory + "/test/" + tail).c_str();
    return (std::string("/") + game + "/versions/" + tail).c_str();
}

// Joins the tick count and both halves of a nanosecond counter in hex, so that each request has
// its own URL and a cache has no stored answer for it. It also makes the saved Updater's file name
// new.
Wm3::String MakeCacheBuster()
{
    timespec fine = {};
    ::clock_gettime(CLOCK_MONOTONIC, &fine);
    const std::uint64_t counter = static_cast<std::uint64_t>(fine.tv_sec) * 1000000000u +
                                  static_cast<std::uint64_t>(fine.tv_nsec);
    char text[40];
    std::snprintf(text, sizeof(text), "%x%x%x", GetTickCount(), static_cast<std::uint32_t>(counter),
                  static_cast<std::uint32_t>(counter >> 32));
    return text;
}

// The counter outlives the Updater objects, so without this a later run starts with the retries
// already used up.
void ResetRetryCounter()
{
    s_iRetryCounter = 0;
}

// Only two causes get a text. In other failures errorText stays as it was, and StepVersionFile
// then reports just its general message.
bool DecryptVersionFile(std::u16string& errorText, const unsigned char* data, std::size_t length,
                        std::vector<char>& plain)
{
    if (RsaDecrypt(data, length, plain))
        return true;
    if (!data || length == 0)
        errorText = u"no data to decrypt";
    else if (!IsPublicKeyLoaded())
        errorText = u"bad key to decrypt data";
    return false;
}

Updater::Updater(const UpdaterSettings& settings)
    : m_kSettings(settings), m_kFileName(settings.m_kOwnPath), m_kOwnHash(DigestToHex(SHA256File(settings.m_kOwnPath))),
      m_uiStartTime(GetTickCount()), m_uiNow(m_uiStartTime)
{
    m_bProxyOn = settings.m_bProxyEnable;
    if (m_bProxyOn)
    {
        ParseProxyServer(settings.m_kProxyServer, m_kProxyHost, m_iProxyPort);
        Log(std::string("proxy ") + static_cast<const char*>(m_kProxyHost) + ":" + std::to_string(m_iProxyPort));
    }
}

Updater::~Updater() = default;

// Never below 1, so a progress display can divide by it.
std::int64_t Updater::GetBytesTotal() const
{
    if (m_iState == StateUpdaterDownload)
        return m_pkTransfer && m_pkTransfer->GetContentLength() > 0 ? m_pkTransfer->GetContentLength() : 1;
    return m_iBytesTotal > 1 ? m_iBytesTotal : 1;
}

// A packet's length moves into m_iBytesDone in the same step that deletes its transfer, so it is
// not counted twice between steps.
std::int64_t Updater::GetBytesDone() const
{
    const long long running = m_pkTransfer ? m_pkTransfer->GetReceivedBytes() : 0;
    return m_iBytesDone + (running > 0 ? running : 0);
}

// Step has no case for StateError, so its next call returns true and the run ends.
void Updater::Fail(const std::u16string& text)
{
    m_kErrorText = text;
    m_iState = StateError;
    WriteUpdaterLogW(text.c_str());
}

void Updater::DeleteTransfer()
{
    m_pkTransfer.reset();
}

// URLs carry no scheme: the first slash ends the host part. "h:81/a?x" gives host "h", port 81 and
// path "/a?x"; without a colon the port is 80. On failure the state is already StateError when
// null is returned.
Transfer* Updater::StartDownload(const Wm3::String& url)
{
    if (url.GetLength() == 0)
    {
        Fail(u"Couldn't download URL: no url.\n");
        return nullptr;
    }
    // Kept for a retry, for error texts and as the base of the next version file's URL.
    m_kCurrentUrl = url;
    Log(std::string("download ") + static_cast<const char*>(url));
    const char* slash = std::strchr(url, '/');
    if (!slash)
    {
        Fail(u"Couldn't download URL: bad format.\n" + Widen(static_cast<const char*>(url)));
        return nullptr;
    }
    const std::string hostAndPort(static_cast<const char*>(url), slash);
    const std::size_t colon = hostAndPort.find(':');
    const std::string host = hostAndPort.substr(0, colon);
    const int port = colon == std::string::npos ? 80 : std::atoi(hostAndPort.c_str() + colon + 1);
    DeleteTransfer();
    m_pkTransfer = std::make_unique<Transfer>(host, port, slash, "",
                                              m_bProxyOn ? static_cast<const char*>(m_kProxyHost) : "",
                                              m_bProxyOn ? m_iProxyPort : 0);
    return m_pkTransfer.get();
}

// True means another try is allowed, but no transfer exists then: the caller has to start it.
bool Updater::RetryDownload()
{
    if (s_iRetryCounter >= MaximumRetries)
    {
        Log("offline");
        if (m_kErrorText.empty())
            m_kErrorText = GetUiText(UiTextNoConnection);
        m_iState = StateOffline;
        return false;
    }
    // Nothing turns the proxy on again, so this object's later downloads go direct too.
    if (s_iRetryCounter >= RetriesThroughProxy)
        m_bProxyOn = false;
    ++s_iRetryCounter;
    Log(m_bProxyOn ? "retry with proxy" : "retry without proxy");
    DeleteTransfer();
    Os::SleepMilliseconds(RetryPauseMilliseconds);
    DropSharedConnection();
    Os::SleepMilliseconds(RetryPauseMilliseconds);
    return true;
}

// Gives 0 for a usable body, 1 when the caller must start the download again, and 2 when it is
// over and the state is set.
int Updater::CheckResponse()
{
    bool bRetry = m_pkTransfer->HasNoConnection();
    if (!bRetry && !m_pkTransfer->GetBody())
    {
        m_kErrorText = GetUiText(UiTextNoData);
        bRetry = true;
    }
    if (!bRetry && m_pkTransfer->GetStatus() != 200)
    {
        m_kErrorText = u"Server did not have the file:\n" + Widen(static_cast<const char*>(m_kCurrentUrl)) +
                       u"\nHTTP " + Widen(std::to_string(m_pkTransfer->GetStatus()));
        // A status such as 404 is the server's real answer, so asking again is no use. Without a
        // positive status the case counts as a broken connection and is retried.
        if (m_pkTransfer->GetStatus() > 0)
        {
            m_iState = StateError;
            Log(m_pkTransfer->GetData());
            return 2;
        }
        bRetry = true;
    }
    if (!bRetry)
    {
        // A web page sent with status 200 in place of the file is refused here. A body shorter
        // than the marker just compares unequal.
        if (std::string_view(m_pkTransfer->GetBody(), static_cast<std::size_t>(m_pkTransfer->GetContentLength()))
                .substr(0, HtmlPageStart.size()) == HtmlPageStart)
        {
            m_kErrorText = GetUiText(UiTextNoData);
            m_iState = StateError;
            return 2;
        }
        return 0;
    }
    if (RetryDownload())
        return 1;
    m_iState = StateOffline;
    return 2;
}

void Updater::NextPacket()
{
    if (m_kDownloadList.empty())
    {
        m_iState = StateDone;
        return;
    }
    m_iState = StatePacketDownload;
    // The entry stays at the front of the list while it loads, because SavePacket takes the
    // expected digest from it.
    m_kFileName = UrlFileName(m_kDownloadList.front().m_kUrl);
    StartDownload(m_kDownloadList.front().m_kUrl);
}

// The outcome is in m_iState, which the callers go by; they ignore the result. The text lies in
// the caller's buffer, so the transfer may be deleted while it is in use.
bool Updater::HandleVersionFile(char* text, bool bFirst)
{
    // The hash names the newest version, so files further down the chain leave it alone. It is
    // taken before ParseVersionFile gets the text as writable.
    if (bFirst && *text)
    {
        unsigned char digest[16];
        Wm3::MD5(digest, text, static_cast<int>(std::strlen(text)));
        m_kVersionHash = Wm3::BinToHex(digest, 16);
    }
    VersionFile file = ParseVersionFile(text);
    Log("version " + std::to_string(file.m_uiUpdateNumber));
    if (file.m_iFailed)
    {
        Fail(file.m_kErrorText);
        return false;
    }
    if (m_bDataAfterText)
    {
        Fail(u"Bad VersionFile! (data after end)");
        return false;
    }
    // A chain whose update numbers do not fall could go round for ever.
    if (!bFirst && file.m_uiUpdateNumber >= m_uiUpdateNumber)
    {
        Fail(u"Bad VersionFile chain! (update number does not fall) " + Widen(std::to_string(file.m_uiUpdateNumber)));
        return false;
    }
    // Only the first file can call for a new Updater. Without a window the state alone is the
    // answer. With one, m_kOwnHash changes its meaning to the digest expected of the download,
    // which StepUpdaterDownload compares.
    if (bFirst && !m_kSettings.m_bNoHash && file.m_kUpdaterHash != m_kOwnHash)
    {
        DeleteTransfer();
        m_iState = StateUpdaterDownload;
        if (m_kSettings.m_bWindowRun)
        {
            m_kOwnHash = file.m_kUpdaterHash;
            m_kFileName = file.m_kUpdaterName;
            StartDownload(file.m_kUpdaterUrl);
        }
        return false;
    }
    DeleteTransfer();

    // Nothing needed means the installation stands at this file's version. m_kChain holds the
    // newer files, newest first, and inserting at the front turns that round: with files 9 and 8
    // in the chain and 7 fitting, the list becomes patch 8, patch 9. If the first file already
    // fits, the chain and the list are empty: up to date.
    if (file.m_kNeededPackets.empty())
    {
        for (const VersionFile& newer : m_kChain)
        {
            // A needed packet of index 0 is taken as that version's patch; otherwise the first
            // installed packet is.
            const bool bPatchNeeded = !newer.m_kNeededPackets.empty() && newer.m_kNeededPackets.front().m_uiIndex == 0;
            const Packet& patch = bPatchNeeded ? newer.m_kNeededPackets.front() : newer.m_kInstalledPackets.front();
            m_kDownloadList.insert(m_kDownloadList.begin(), patch);
        }
        m_iState = StatePacketList;
        return true;
    }

    m_kChain.push_back(file);
    if (file.m_kNextFile.GetLength() > 0 && file.m_uiUpdateNumber != 0)
    {
        // A check without a window only has to know that packets are needed, so it stops at the
        // first file and reports their number.
        if (!m_kSettings.m_bWindowRun)
        {
            m_iPacketCount = static_cast<int>(file.m_kNeededPackets.size());
            m_iState = StatePacketList;
            return false;
        }
        // A local file was not downloaded, so there is no current URL from which to build the next
        // one.
        if (m_kSettings.m_kLocalFile.GetLength() > 0)
        {
            m_iState = StatePacketList;
            return false;
        }
        m_uiUpdateNumber = file.m_uiUpdateNumber;
        const std::string current(static_cast<const char*>(m_kCurrentUrl));
        // Replaces everything after the last slash, the old query included: "h:80/g/versions/a?1f"
        // keeps "h:80/g/versions". The hex query has no slash that could mislead rfind.
        const std::string next = current.substr(0, current.rfind('/')) + "/" +
                                 static_cast<const char*>(file.m_kNextFile) + "?" +
                                 static_cast<const char*>(MakeCacheBuster());
        // The state stays StateVersionFile, so the next Step polls this transfer.
        StartDownload(next.c_str());
        return true;
    }
    // The chain ended without a version that fits, so patches cannot be used and the newest
    // version's needed packets are loaded instead.
    const std::vector<Packet>& newest = m_kChain.front().m_kNeededPackets;
    m_kDownloadList.insert(m_kDownloadList.end(), newest.begin(), newest.end());
    m_iState = StatePacketList;
    return false;
}

// On failure only the error text is set; StepPacketDownload sets the state and logs it.
bool Updater::SavePacket()
{
    Log(std::string("paket ") + static_cast<const char*>(m_kFileName));
    if (!m_pkTransfer)
    {
        m_kErrorText = u"Nothing to save.\n";
        return false;
    }
    char* body = m_pkTransfer->GetBody();
    const long long length = m_pkTransfer->GetContentLength();
    if (!body || length == 0)
    {
        m_kErrorText = u"no data to save.\n" + Widen(static_cast<const char*>(m_kFileName));
        return false;
    }
    const Packet& packet = m_kDownloadList.front();
    // The digest covers the bytes as received, so it must be compared before ScrambleBuffer
    // changes the body. A packet without a digest skips the comparison.
    if (packet.m_kFileHash.GetLength() > 0 &&
        DigestToHex(SHA256Buffer(body, static_cast<int>(length))) != packet.m_kFileHash)
    {
        m_kErrorText = u"Damaged packet: the file does not match the version file's digest.\nArchive: " +
                       Widen(static_cast<const char*>(m_kFileName));
        return false;
    }
    ScrambleBuffer(m_kFileName, body, static_cast<int>(length));
    m_kErrorText.clear();
    if (UnpackPacket(reinterpret_cast<unsigned char*>(body), static_cast<std::uint32_t>(length), m_kErrorText,
                     &packet))
        return true;
    m_kErrorText += u"\nArchive: " + Widen(static_cast<const char*>(m_kFileName));
    return false;
}

// noTransferText is the message when no transfer exists, as after a check without a window that
// found a new Updater. A retry counts as still running, so callers need not know of it.
int Updater::PollDownload(int noTransferText)
{
    if (!m_pkTransfer)
    {
        Fail(GetUiText(noTransferText));
        return DownloadEnded;
    }
    if (!m_pkTransfer->Poll())
        return DownloadRunning;
    switch (CheckResponse())
    {
    case 0:
        return DownloadUsable;
    case 1:
        // The same file again (for a packet, the first of the list).
        StartDownload(Wm3::String(m_kCurrentUrl));
        return DownloadRunning;
    default:
        return DownloadEnded;
    }
}

void Updater::StepLocalVersionFile()
{
    char* buffer = nullptr;
    int size = 0;
    if (!Wm3::System::Load(m_kSettings.m_kLocalFile, buffer, size))
    {
        Fail(u"local file not found: " + Widen(static_cast<const char*>(m_kSettings.m_kLocalFile)));
        return;
    }
    // The local file is plain text and is not decrypted. The copy gets the NUL that the parser's C
    // string needs, which the loaded buffer does not promise.
    std::vector<char> text(buffer, buffer + size);
    delete[] buffer;
    text.push_back(0);
    HandleVersionFile(text.data(), true);
}

bool Updater::StepVersionFile()
{
    const int poll = PollDownload(UiTextNoConnection);
    if (poll != DownloadUsable)
        return poll == DownloadEnded;
    std::vector<char> plain;
    std::u16string reason;
    if (!DecryptVersionFile(reason, reinterpret_cast<const unsigned char*>(m_pkTransfer->GetBody()),
                            static_cast<std::size_t>(m_pkTransfer->GetContentLength()), plain))
    {
        Fail(reason.empty() ? u"no data decrypted" : u"no data decrypted\n" + reason);
        return true;
    }
    // Bytes behind the text's end are zero in every genuine file; others
    // mean added or exchanged blocks.
    const std::size_t end = std::strlen(plain.data());
    // Set anew for each file: zeros after the first NUL leave it false, one other byte makes it
    // true.
    m_bDataAfterText = false;
    for (std::size_t i = end; i < plain.size(); ++i)
        m_bDataAfterText = m_bDataAfterText || plain[i] != 0;
    const bool bFirst = m_iVersionFilesHandled == 0;
    // Only usable, decrypted files get this far, so a retry of the first file still counts as the
    // first.
    ++m_iVersionFilesHandled;
    HandleVersionFile(plain.data(), bFirst);
    return false;
}

bool Updater::StepUpdaterDownload()
{
    const int poll = PollDownload(UiTextUpdaterDownloadFailed);
    if (poll != DownloadUsable)
        return poll == DownloadEnded;
    // Set before the tests so that Fail can replace it with StateError.
    m_iState = StateUpdaterSaved;
    char* body = m_pkTransfer->GetBody();
    const long long length = m_pkTransfer->GetContentLength();
    if (DigestToHex(SHA256Buffer(body, static_cast<int>(length))) != m_kOwnHash)
    {
        Fail(GetUiText(UiTextUpdaterDownloadFailed));
        DeleteTransfer();
        return false;
    }
    // The new prefix keeps the download from being written over a file that already has the plain
    // name.
    m_kFileName = MakeCacheBuster() + "_" + m_kFileName;
    if (!WriteUpdateFile(m_kFileName, reinterpret_cast<unsigned char*>(body), static_cast<std::uint32_t>(length)))
        Fail(GetUiText(UiTextFileNotUpdated) + Widen(static_cast<const char*>(m_kFileName)));
    DeleteTransfer();
    return false;
}

bool Updater::StepPacketDownload()
{
    const int poll = PollDownload(UiTextNoConnection);
    if (poll != DownloadUsable)
        return poll == DownloadEnded;
    m_iState = StatePacketSaved;
    if (!SavePacket())
    {
        m_iState = StateError;
        WriteUpdaterLogW(m_kErrorText.c_str());
    }
    // The length must be read before the transfer is deleted. The entry is dropped after a failed
    // save as well, but StateError then keeps the next packet from starting.
    m_iBytesDone += m_pkTransfer->GetContentLength();
    DeleteTransfer();
    m_kDownloadList.erase(m_kDownloadList.begin());
    return false;
}

// True means the run has ended by itself. Offline, a saved Updater and a finished run return
// false, so the caller must also look at the state or it would step for ever.
bool Updater::Step(int)
{
    m_uiNow = GetTickCount();
    switch (m_iState)
    {
    case StateStart:
        if (m_kSettings.m_kHost.GetLength() == 0 && m_kSettings.m_kLocalFile.GetLength() == 0)
        {
            Fail(u"No update server is set.");
            return true;
        }
        if (m_kSettings.m_kLocalFile.GetLength() == 0)
            StartDownload(m_kSettings.m_kHost + ":" + Wm3::ToString(m_kSettings.m_iPort) +
                          m_kSettings.m_kVersionFilePath + "?" + MakeCacheBuster());
        // StartDownload may have failed and set StateError, which must not be overwritten.
        if (m_iState == StateStart)
            m_iState = StateVersionFile;
        return false;
    case StateOffline:
    case StateUpdaterSaved:
    case StateDone:
        return false;
    case StateVersionFile:
        if (m_kSettings.m_kLocalFile.GetLength() > 0)
        {
            StepLocalVersionFile();
            return false;
        }
        return StepVersionFile();
    case StatePacketList:
        m_iBytesTotal = 0;
        for (const Packet& packet : m_kDownloadList)
            m_iBytesTotal += packet.m_iSize;
        m_iPacketCount += static_cast<int>(m_kDownloadList.size());
        // With an empty list this goes straight to StateDone.
        NextPacket();
        return false;
    case StateUpdaterDownload:
        return StepUpdaterDownload();
    case StatePacketDownload:
        return StepPacketDownload();
    // A step of its own between two packets lets the caller see each one saved before the next
    // download starts.
    case StatePacketSaved:
        NextPacket();
        return false;
    default:
        return true;
    }
}
