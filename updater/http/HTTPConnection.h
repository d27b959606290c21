#pragma once

#include "platform/os/TcpSocket.h"
#include "updater/http/Connection.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

// The HTTP/1.0 connection: a worker thread of its own advances it one step
// at a time (resolve and connect, send the request, read the whole answer
// until the server closes, disconnect), at most the step time apart and at
// once while a step has work. States, marks and counts are atomic; the
// answer, its early copy and the error text are guarded by the connection's
// data lock. The client's three process-wide locks (log, connection list,
// socket calls) are never held together.
class HTTPConnection : public Connection
{
public:
    enum InternalState
    {
        InternalOfflineIdle = 1,
        InternalOfflineToConnect = 3,
        InternalOnlineIdle = 4,
        InternalOnlineToConnect = 5,
        InternalConnectedIdle = 6,
        InternalOnlineToSend = 7,
        InternalOnlineToReceive = 8,
        InternalOnlineToDisconnect = 9
    };

    // The receive time-out's socket error.
    static constexpr int TimeoutError = -5;

    static void startup();
    static void shutdown();
    static bool isStartedUp();
    // Null when the client is not started or no worker can be made. An
    // empty connect host means host and port themselves.
    static HTTPConnection* createConnection(const std::string& host, int port, const std::string& connectHost,
                                            int connectPort);
    // The worker deletes the connection within one step time.
    static void destroyConnection(HTTPConnection* connection);

    ~HTTPConnection() override;

    bool IsAlive() const override { return m_bAlive; }
    int GetState() const override { return m_iState; }
    bool TakeErrorText(std::string& text) override;
    bool connect() override;
    bool disconnect() override;
    bool send(const char* data, std::size_t length) override;
    bool receive(AnswerBuffer& data, std::size_t& length) override;
    std::size_t GetReceivedCount() const override;
    void StopReceiving() override { m_bStopReceiving = true; }
    bool IsReceivingStopped() const override;
    std::string GetStatusText() const override;
    std::string GetServerText() const override;

    // One worker step.
    void Process();

    const std::string& GetHost() const { return m_kHost; }
    int GetPort() const { return m_iPort; }
    const std::string& GetConnectHost() const { return m_kConnectHost; }
    int GetConnectPort() const { return m_iConnectPort; }
    bool IsViaProxy() const { return m_bViaProxy; }
    unsigned int GetId() const { return m_uiId; }

    // The early copy of an answer being read: asks the worker for a copy of
    // what has arrived, and takes it once it is ready.
    void RequestCopy();
    bool TakeCopy(std::string& copy);

private:
    HTTPConnection(const std::string& host, int port, const std::string& connectHost, int connectPort);

    void RunWorker();
    bool HasWork() const;
    void Wake();
    void Log(const std::string& message) const;
    void SetError(const std::string& message);
    void SetWorkerError(const std::string& message);
    void SetInternalState(int state);

    bool ConnectSocket();
    bool sendData(const char* data, std::size_t length);
    void receiveData();
    int HasData();
    void CloseBlock(std::string& answer);

    const unsigned int m_uiId;
    const std::string m_kHost;
    const int m_iPort;
    const std::string m_kConnectHost;
    const int m_iConnectPort;
    std::atomic<bool> m_bViaProxy{false};

    std::atomic<int> m_iState{StateOffline};
    std::atomic<int> m_iInternalState{InternalOfflineIdle};
    std::atomic<int> m_iPreviousInternalState{InternalOfflineIdle};
    int m_iConnectedState = 1000;
    std::atomic<int> m_iLastSocketError{0};

    std::atomic<bool> m_bErrorPending{false};
    std::atomic<bool> m_bStarted{false};
    std::atomic<bool> m_bEnd{false};
    std::atomic<bool> m_bAlive{false};
    std::atomic<bool> m_bStopReceiving{false};
    std::int64_t m_iSendTime = 0;

    Os::TcpSocket m_kSocket;

    // Guarded by m_kDataLock.
    mutable std::mutex m_kDataLock;
    std::string m_kRequest;
    AnswerBuffer m_pkAnswer;
    std::size_t m_uiAnswerLength = 0;
    std::string m_kCopy;
    bool m_bCopyWanted = false;
    bool m_bCopyReady = false;
    std::string m_kErrorText;

    std::atomic<std::size_t> m_uiReceivedCount{0};

    std::mutex m_kWakeLock;
    std::condition_variable m_kWakeSignal;
    bool m_bWakeRequested = false;
};
