#pragma once

#include "base/core/String.h"
#include "updater/client/UpdaterSettings.h"
#include "updater/version/VersionFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Transfer;

// The update client: stepped by its owner every 100 ms, it downloads the
// newest version file, checks the Updater program itself, follows the chain
// of older version files back to the installed version, and downloads and
// installs the packets the installation lacks.
class Updater
{
public:
    enum State
    {
        StateStart = 0,
        StateOffline = 1,
        StateVersionFile = 2,
        StatePacketList = 3,
        StateUpdaterDownload = 4,
        StateUpdaterSaved = 5,
        StatePacketDownload = 6,
        StatePacketSaved = 7,
        StateDone = 8,
        StateError = 9
    };

    explicit Updater(const UpdaterSettings& settings);
    virtual ~Updater();
    Updater(const Updater&) = delete;
    Updater& operator=(const Updater&) = delete;

    // One step; true when the run ended through a failure (or had, at entry).
    virtual bool Step(int ignored);
    virtual int GetState() const { return m_iState; }
    virtual bool IsDownloadListEmpty() const { return m_kDownloadList.empty(); }
    virtual const Wm3::String& GetFileName() const { return m_kFileName; }
    virtual const Wm3::String& GetVersionHash() const { return m_kVersionHash; }
    virtual const std::u16string& GetErrorText() const { return m_kErrorText; }
    virtual std::int64_t GetBytesTotal() const;
    virtual std::int64_t GetBytesDone() const;
    virtual std::uint32_t GetElapsedMs() const { return m_uiNow - m_uiStartTime; }

    // Packets of the run, and the size of the one downloaded next (0 when
    // none is left).
    int GetPacketCount() const { return m_iPacketCount; }
    std::int32_t GetNextPacketSize() const { return m_kDownloadList.empty() ? 0 : m_kDownloadList.front().m_iSize; }
    // Packets finished so far.
    int CountPacketsDone() const { return m_iPacketCount - static_cast<int>(m_kDownloadList.size()); }

private:
    bool HandleVersionFile(char* text, bool bFirst);
    int CheckResponse();
    // Polls the running download and checks its answer, starting it again
    // when it failed and may be retried. DownloadEnded when the run ends (in
    // state 9 with noTransferText when there is no download).
    enum DownloadPoll
    {
        DownloadRunning,
        DownloadUsable,
        DownloadEnded
    };
    int PollDownload(int noTransferText);
    bool RetryDownload();
    void NextPacket();
    Transfer* StartDownload(const Wm3::String& url);
    bool SavePacket();
    void DeleteTransfer();
    void Fail(const std::u16string& text);
    void StepLocalVersionFile();
    bool StepVersionFile();
    bool StepUpdaterDownload();
    bool StepPacketDownload();

    UpdaterSettings m_kSettings;
    int m_iState = StateStart;
    std::unique_ptr<Transfer> m_pkTransfer;
    std::u16string m_kErrorText;
    Wm3::String m_kFileName;
    Wm3::String m_kOwnHash;
    Wm3::String m_kVersionHash;
    Wm3::String m_kCurrentUrl;
    int m_iVersionFilesHandled = 0;
    // The decrypted version file holds bytes behind its text's end.
    bool m_bDataAfterText = false;
    std::uint32_t m_uiUpdateNumber = 0;
    std::vector<VersionFile> m_kChain;
    std::vector<Packet> m_kDownloadList;
    int m_iPacketCount = 0;
    std::int64_t m_iBytesTotal = 1;
    std::int64_t m_iBytesDone = 0;
    std::uint32_t m_uiStartTime;
    std::uint32_t m_uiNow;
    Wm3::String m_kProxyHost;
    int m_iProxyPort = 0;
    bool m_bProxyOn = false;
};

// Decrypts a downloaded version file with the loaded public key into plain
// (a NUL-ended text). False with a reason in errorText: "no data to
// decrypt", "bad key to decrypt data".
bool DecryptVersionFile(std::u16string& errorText, const unsigned char* data, std::size_t length,
                        std::vector<char>& plain);

// Three hex numbers without separators (the tick count and the two halves
// of a fine counter) that make every request's URL new to caches.
Wm3::String MakeCacheBuster();

// Starts the count of failed downloads anew; it spans the process otherwise.
void ResetRetryCounter();
