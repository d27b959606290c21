/*
 * Runs each HTTP connection as a small state machine on its own detached worker thread. The
 * caller's requests check the internal state, record what is wanted, set the next state and wake
 * the worker; the worker connects, sends, reads the answer until the server closes, and closes the
 * socket. An exchange thus goes connect, send, wait for StateAnswerReady, receive, and the next
 * one must connect again. The public state informs the caller; the internal one drives the worker.
 * Request, answer, error text and copy pass between threads under the data lock.
 */
#include "updater/http/HTTPConnection.h"

#include "platform/os/Clock.h"
#include "updater/http/HttpTimings.h"
#include "updater/http/NetLog.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <list>
#include <thread>

namespace {

// Also the grain at which the received count and the requested copies are brought up to date, not
// just a read size.
constexpr std::size_t ReadBlockSize = 131070;
// While the socket is quiet, the stop mark and the silence timeout are looked at again after at
// most this pause.
constexpr int ReadPauseMilliseconds = 10;

std::atomic<bool> s_bStartedUp{false};
std::mutex s_kListLock;
std::list<HTTPConnection*> s_kConnections;
// Around every socket call that the connections make.
std::mutex s_kSocketLock;
// Starts at 1 because 0 marks the process-wide lines in the log.
std::atomic<unsigned int> s_uiNextId{1};
// Connections not yet destroyed; shutdown waits for none to be left.
std::atomic<int> s_iLiveConnections{0};

}  // namespace

// ---- process-wide ----

void HTTPConnection::startup()
{
    OpenNetLog();
    NetLog(0, "============================== LOGFILE OPENED ==============================");
    NetLog(0, ">HTTPConnection::startup");
    if (s_bStartedUp)
    {
        NetLog(0, "E901: already started up");
        return;
    }
    s_bStartedUp = true;
}

// Blocks until the workers have ended, so it must not be called from one of them. The log is
// closed even when startup never ran.
void HTTPConnection::shutdown()
{
    NetLog(0, ">HTTPConnection::shutdown");
    if (s_bStartedUp)
    {
        {
            // destroyConnection only signals. A worker needs this same lock to take itself off the
            // list, so the list cannot change under the loop.
            const std::lock_guard<std::mutex> lock(s_kListLock);
            for (HTTPConnection* connection : s_kConnections)
                destroyConnection(connection);
        }
        for (;;)
        {
            {
                // Held for the test only; kept during the sleep, it would stop the workers from
                // leaving the list.
                const std::lock_guard<std::mutex> lock(s_kListLock);
                // An empty list is not enough, since a worker leaves it before it deletes its
                // object; the live count covers that gap.
                if (s_kConnections.empty() && s_iLiveConnections == 0)
                    break;
            }
            Os::SleepMilliseconds(GetHttpTimings().m_iStepMilliseconds);
        }
        AnswerBufferPool::Clear();
        s_bStartedUp = false;
    }
    else
    {
        NetLog(0, "E902: not started up");
    }
    if (IsNetLogOpen())
    {
        NetLog(0, "============================== LOGFILE CLOSED ==============================");
        CloseNetLog();
    }
}

bool HTTPConnection::isStartedUp()
{
    NetLog(0, ">HTTPConnection::isStartedUp");
    NetLog(0, s_bStartedUp ? "started up" : "not started up");
    return s_bStartedUp;
}

// An empty connectHost means a direct connection, and connectPort is then ignored. The worker owns
// the object, so the caller ends it through destroyConnection instead of deleting it.
HTTPConnection* HTTPConnection::createConnection(const std::string& host, int port, const std::string& connectHost,
                                                 int connectPort)
{
    NetLog(0, ">#HTTPConnection::createConnection");
    if (!s_bStartedUp)
    {
        NetLog(0, "E902: not started up");
        return nullptr;
    }
    HTTPConnection* connection = connectHost.empty() ? new HTTPConnection(host, port, host, port)
                                                     : new HTTPConnection(host, port, connectHost, connectPort);
    connection->Log("connection newed");
    connection->Log("CreateThread");
    try
    {
        std::thread(&HTTPConnection::RunWorker, connection).detach();
    }
    catch (const std::system_error& error)
    {
        connection->Log("E001: failed to create thread (cause " + std::to_string(error.code().value()) + ")");
        // No worker exists to delete the object here, and it is not in the list yet.
        delete connection;
        return nullptr;
    }
    {
        const std::lock_guard<std::mutex> lock(s_kListLock);
        s_kConnections.push_back(connection);
    }
    // Opens the gate at which RunWorker waits. The connection is listed by now, so the worker
    // cannot try to remove it before it was added.
    connection->m_bStarted = true;
    connection->Wake();
    return connection;
}

// Only asks for the end and returns; the worker deletes the object at some later moment, so the
// pointer must not be used after this call. Null is ignored.
void HTTPConnection::destroyConnection(HTTPConnection* connection)
{
    if (!connection)
        return;
    connection->Log(">#HTTPConnection::destroyConnection");
    connection->m_bAlive = false;
    // The end mark is set and signalled under the wake lock, which the
    // worker takes before it deletes the connection: this call is done with
    // the object before it goes.
    const std::lock_guard<std::mutex> lock(connection->m_kWakeLock);
    connection->m_bEnd = true;
    connection->m_bWakeRequested = true;
    connection->m_kWakeSignal.notify_one();
}

// ---- the object ----

HTTPConnection::HTTPConnection(const std::string& host, int port, const std::string& connectHost, int connectPort)
    : m_uiId(s_uiNextId++), m_kHost(host), m_iPort(port), m_kConnectHost(connectHost), m_iConnectPort(connectPort)
{
    ++s_iLiveConnections;
    Log(">HTTPConnection::HTTPConnection");
    Log("########## CONNECTION CREATED ##########");
}

HTTPConnection::~HTTPConnection()
{
    Log(">HTTPConnection::~HTTPConnection");
    Log("########## CONNECTION DESTROYED ##########");
    --s_iLiveConnections;
}

void HTTPConnection::Log(const std::string& message) const
{
    NetLog(m_uiId, message);
}

// The mark is set under the lock, so a wake that comes before the worker waits is not lost: the
// wait finds the mark set and returns at once.
void HTTPConnection::Wake()
{
    const std::lock_guard<std::mutex> lock(m_kWakeLock);
    m_bWakeRequested = true;
    m_kWakeSignal.notify_one();
}

void HTTPConnection::RunWorker()
{
    // Sleeps until a wake or for one step at most, then uses up the wake. A timeout is harmless,
    // because Process does nothing in the idle states that wait for a request.
    const auto waitForWake = [this] {
        std::unique_lock<std::mutex> lock(m_kWakeLock);
        m_kWakeSignal.wait_for(lock, std::chrono::milliseconds(GetHttpTimings().m_iStepMilliseconds),
                               [this] { return m_bWakeRequested; });
        m_bWakeRequested = false;
    };
    while (!m_bStarted && !m_bEnd)
        waitForWake();
    while (!m_bEnd)
    {
        Process();
        // A state with work left is processed again without a pause, so a chain of steps needs no
        // further wake.
        if (!HasWork())
            waitForWake();
    }
    {
        const std::lock_guard<std::mutex> lock(s_kListLock);
        s_kConnections.remove(this);
    }
    {
        // Waits for a destroyConnection that is still signalling.
        const std::lock_guard<std::mutex> lock(m_kWakeLock);
    }
    // Must stay last, as no member may be touched afterwards. The thread is detached, so nobody
    // joins it.
    delete this;
}

// True for the states that Process can leave without the caller. InternalOfflineIdle is one of
// them, since Process moves it on to InternalOnlineIdle by itself.
bool HTTPConnection::HasWork() const
{
    switch (m_iInternalState)
    {
    case InternalOfflineIdle:
    case InternalOfflineToConnect:
    case InternalOnlineToConnect:
    case InternalOnlineToSend:
    case InternalOnlineToReceive:
    case InternalOnlineToDisconnect:
        return true;
    default:
        return false;
    }
}

// The state being left is kept for GetStatusText, so that error texts show where the connection
// came from.
void HTTPConnection::SetInternalState(int state)
{
    m_iPreviousInternalState = m_iInternalState.load();
    m_iInternalState = state;
}

// The text is stored before the mark is set, so whoever sees the mark finds the text. A later
// error replaces one that was not taken.
void HTTPConnection::SetError(const std::string& message)
{
    const std::string text = message + " (" + GetStatusText() + ")";
    Log("[E]setE.:" + text);
    {
        const std::lock_guard<std::mutex> lock(m_kDataLock);
        m_kErrorText = text;
    }
    m_bErrorPending = true;
}

// Must be called before the states change and after m_iLastSocketError is set, because the status
// in the text is read here. Both halves of the text show that same status.
void HTTPConnection::SetWorkerError(const std::string& message)
{
    const std::string status = GetStatusText();
    const std::string text = message + " (" + status + ") => (" + status + ")";
    Log("[E]addESt.:" + text);
    {
        const std::lock_guard<std::mutex> lock(m_kDataLock);
        m_kErrorText = text;
    }
    m_bErrorPending = true;
}

bool HTTPConnection::TakeErrorText(std::string& text)
{
    // The exchange clears the mark in one step, so an error is handed out once even if two callers
    // ask together.
    if (!m_bErrorPending.exchange(false))
        return false;
    const std::lock_guard<std::mutex> lock(m_kDataLock);
    text = m_kErrorText;
    return true;
}

std::string HTTPConnection::GetStatusText() const
{
    return "State:" + std::to_string(m_iState) + ", IntSt.(+LastAIntSt.):" + std::to_string(m_iInternalState) + "(" +
           std::to_string(m_iPreviousInternalState) + "), ConnSt.:" + std::to_string(m_iConnectedState) +
           " / ESock.:" + std::to_string(m_iLastSocketError);
}

std::string HTTPConnection::GetServerText() const
{
    std::string text = "Game-Server: " + m_kHost + ":" + std::to_string(m_iPort);
    // With no proxy, createConnection passes the server's own host and port as the connect target,
    // so equality of both means a direct connection.
    if (m_kConnectHost == m_kHost && m_iConnectPort == m_iPort)
        return text + "   no Proxy-Server";
    return text + "   Proxy-Server: " + m_kConnectHost + ":" + std::to_string(m_iConnectPort);
}

std::size_t HTTPConnection::GetReceivedCount() const
{
    // Outside these two states the count would be left over from an earlier answer, so 0 is given.
    // The state is read once so that both comparisons see the same value.
    const int state = m_iState;
    return state == StateReceiving || state == StateAnswerReady ? m_uiReceivedCount.load() : 0;
}

bool HTTPConnection::IsReceivingStopped() const
{
    const int state = m_iState;
    return (state == StateReceiving || state == StateAnswerReady) && m_bStopReceiving;
}

void HTTPConnection::RequestCopy()
{
    // A copy that is ready but not yet taken blocks a new request. The worker fills the copy when
    // it next closes a block.
    const std::lock_guard<std::mutex> lock(m_kDataLock);
    if (!m_bCopyReady)
        m_bCopyWanted = true;
}

bool HTTPConnection::TakeCopy(std::string& copy)
{
    const std::lock_guard<std::mutex> lock(m_kDataLock);
    if (!m_bCopyReady)
        return false;
    copy = std::move(m_kCopy);
    // A moved-from string has no guaranteed content, so it is emptied explicitly.
    m_kCopy.clear();
    m_bCopyReady = false;
    return true;
}

// ---- requests from the transfer's side ----

bool HTTPConnection::connect()
{
    Log(">HTTPConnection::connect");
    const int internal = m_iInternalState;
    if (internal != InternalOfflineIdle && internal != InternalOnlineIdle)
    {
        SetError("E101: cannot connect in this state (function call)");
        return false;
    }
    // The public state goes first: once the internal state is set, the worker may act and write
    // the public state itself, and a later write here would cover its newer value.
    m_iState = StateConnecting;
    SetInternalState(internal == InternalOfflineIdle ? InternalOfflineToConnect : InternalOnlineToConnect);
    Wake();
    return true;
}

bool HTTPConnection::disconnect()
{
    Log(">HTTPConnection::disconnect");
    if (m_iInternalState != InternalConnectedIdle)
    {
        // Gives the worker one step to reach the connected idle state before the request is
        // refused.
        Os::SleepMilliseconds(GetHttpTimings().m_iStepMilliseconds);
        if (m_iInternalState != InternalConnectedIdle)
        {
            SetError("E102: cannot disconnect in this state (function call)");
            return false;
        }
        Log("retry");
    }
    // The worker's disconnect step turns this into StateIdle, since only StateReceiving becomes
    // StateAnswerReady there.
    m_iState = StateFailing;
    SetInternalState(InternalOnlineToDisconnect);
    Wake();
    return true;
}

bool HTTPConnection::send(const char* data, std::size_t length)
{
    Log(">HTTPConnection::send");
    if (m_iInternalState != InternalConnectedIdle)
    {
        SetError("E103: cannot send in this state (function call)");
        return false;
    }
    {
        // The bytes are copied, so the caller's buffer may go after the return. They must be in
        // place before the state tells the worker to send.
        const std::lock_guard<std::mutex> lock(m_kDataLock);
        m_kRequest.assign(data, length);
    }
    m_iState = StateSending;
    SetInternalState(InternalOnlineToSend);
    Wake();
    return true;
}

bool HTTPConnection::receive(AnswerBuffer& data, std::size_t& length)
{
    Log(">HTTPConnection::receive");
    data.reset();
    length = 0;
    if (m_iState != StateAnswerReady)
    {
        SetError("E104: cannot receive in this state (function call)");
        return false;
    }
    {
        // Ownership moves to the caller. If reading failed, the result is still true, with null
        // data and length 0, so callers must test the data too.
        const std::lock_guard<std::mutex> lock(m_kDataLock);
        data = std::move(m_pkAnswer);
        length = data ? m_uiAnswerLength : 0;
        m_uiAnswerLength = 0;
    }
    m_iState = m_iInternalState == InternalOnlineIdle ? StateIdle : StateOther;
    return true;
}

// ---- the worker's steps ----

void HTTPConnection::Process()
{
    if (m_bEnd)
        return;
    const HttpTimings& timings = GetHttpTimings();
    // Each call makes at most one transition; RunWorker calls again for the next.
    switch (m_iInternalState)
    {
    case InternalOfflineIdle:
        // No network is touched here: online and idle just means ready for connect.
        m_iState = StateIdle;
        SetInternalState(InternalOnlineIdle);
        break;
    case InternalOfflineToConnect:
        Log("INTERNALSTATE_OFFLINE_TOCONNECT");
        m_iState = StateConnecting;
        SetInternalState(InternalOnlineToConnect);
        Log("----- DONE -----");
        break;
    case InternalOnlineToConnect:
        Log("INTERNALSTATE_ONLINE_TOCONNECT");
        Log("connectvia = " + m_kConnectHost + ":" + std::to_string(m_iConnectPort));
        if (ConnectSocket())
        {
            Log("OK");
            m_iState = StateConnected;
            SetInternalState(InternalConnectedIdle);
        }
        else
        {
            // Drops the half-made socket. The state returns to idle, so the caller may connect
            // again, while the error text stays pending.
            m_kSocket.Close();
            m_iState = StateIdle;
            SetInternalState(InternalOnlineIdle);
        }
        Log("----- DONE -----");
        break;
    case InternalOnlineToSend:
    {
        Log("INTERNALSTATE_ONLINE_TOSEND");
        std::string request;
        {
            // The request is swapped out so that the data lock is not held while sending. An
            // answer nobody fetched is dropped, so it cannot be taken for the reply to this
            // request.
            const std::lock_guard<std::mutex> lock(m_kDataLock);
            request.swap(m_kRequest);
            m_pkAnswer.reset();
            m_uiAnswerLength = 0;
        }
        if (!sendData(request.data(), request.size()))
        {
            SetWorkerError("E403: sending failed (send data)");
            m_iState = StateFailing;
            SetInternalState(InternalOnlineToDisconnect);
            break;
        }
        // Cleared before the state becomes StateReceiving, from which point GetReceivedCount shows
        // it.
        m_uiReceivedCount = 0;
        m_iSendTime = Os::MonotonicMilliseconds();
        m_iState = StateReceiving;
        SetInternalState(InternalOnlineToReceive);
        Log("----- DONE -----");
        break;
    }
    case InternalOnlineToReceive:
    {
        // This wait of up to one step paces the loop, because HasWork keeps RunWorker from
        // sleeping in this state.
        const int ready = HasData();
        if (ready < 0)
        {
            Log("result(selected): " + std::to_string(ready));
            SetWorkerError("E405: checking for data failed (socket select)");
            SetInternalState(InternalOnlineToDisconnect);
            m_iState = StateFailing;
        }
        else if (ready == 0 && Os::MonotonicMilliseconds() - m_iSendTime >= timings.m_iAnswerMilliseconds)
        {
            // Set before the error text is built, which quotes it.
            m_iLastSocketError = TimeoutError;
            SetWorkerError("E406: receiving failed (timeout)");
            SetInternalState(InternalOnlineToDisconnect);
            m_iState = StateFailing;
        }
        else if (ready > 0)
        {
            Log("INTERNALSTATE_ONLINE_TORECEIVE");
            Log("receiveData");
            receiveData();
            // The public state stays StateReceiving even if the read failed, so that failure
            // reaches the caller as an empty-handed StateAnswerReady, without an error text.
            SetInternalState(InternalOnlineToDisconnect);
            Log("----- DONE -----");
        }
        break;
    }
    case InternalOnlineToDisconnect:
        Log("INTERNALSTATE_ONLINE_TODISCONNECT");
        Log("::closesocket");
        {
            const std::lock_guard<std::mutex> lock(s_kSocketLock);
            m_kSocket.Close();
        }
        m_iLastSocketError = 0;
        // StateReceiving (5) becomes StateAnswerReady (6), and StateFailing (7) becomes StateIdle
        // (1). The answer is thus announced only after the socket is closed.
        m_iState = m_iState == StateReceiving ? StateAnswerReady : StateIdle;
        SetInternalState(InternalOnlineIdle);
        Log("----- DONE -----");
        break;
    default:
        break;
    }
    m_bAlive = !m_bEnd;
}

bool HTTPConnection::ConnectSocket()
{
    Log("::getaddrinfo");
    std::uint32_t address = 0;
    const int resolved = Os::ResolveIpv4(m_kConnectHost.c_str(), address);
    if (resolved != 0)
    {
        // Resolver codes share this field with socket errors; the message number, E402 or E401,
        // tells which kind it is.
        m_iLastSocketError = resolved;
        SetWorkerError("E402: connection failed (socket gethostbyname)");
        return false;
    }
    Log("::socket");
    Log("::connect");
    int error = 0;
    {
        const std::lock_guard<std::mutex> lock(s_kSocketLock);
        error = m_kSocket.BeginConnect(address, m_iConnectPort);
    }
    // The wait for the peer holds no lock, so other connections go on.
    if (error == 0)
        error = m_kSocket.FinishConnect(GetHttpTimings().m_iConnectSeconds * 1000);
    if (error != 0)
    {
        m_iLastSocketError = error;
        SetWorkerError("E401: connection failed (socket connect)");
        return false;
    }
    m_bViaProxy = m_kConnectHost != m_kHost || m_iConnectPort != m_iPort;
    Log(m_bViaProxy ? "proxy = " + m_kConnectHost + ":" + std::to_string(m_iConnectPort) : std::string("no proxy"));
    return true;
}

bool HTTPConnection::sendData(const char* data, std::size_t length)
{
    Log("<HTTPConnection::sendData");
    const std::int64_t start = Os::MonotonicMilliseconds();
    std::size_t sentTotal = 0;
    // A send may take only part of the data: of 1000 bytes, if 600 go first, the next call starts
    // at 600 with 400 left. An empty request succeeds without a send.
    while (sentTotal < length)
    {
        Log("sendData");
        int error = 0;
        long sent = 0;
        {
            const std::lock_guard<std::mutex> lock(s_kSocketLock);
            sent = m_kSocket.Send(data + sentTotal, length - sentTotal, error);
        }
        Log("result(sent): " + std::to_string(sent));
        if (sent < 0)
        {
            m_iLastSocketError = error;
            return false;
        }
        sentTotal += static_cast<std::size_t>(sent);
        // Counted from the start of the whole send, but checked only when nothing could be sent.
        // With a limit of 30000 and 10000 used up, the wait lasts at most 20000.
        const std::int64_t waited = Os::MonotonicMilliseconds() - start;
        if (sent == 0 && (waited >= GetHttpTimings().m_iAnswerMilliseconds ||
                          !m_kSocket.WaitWritable(static_cast<int>(GetHttpTimings().m_iAnswerMilliseconds - waited))))
            return false;
    }
    return true;
}

int HTTPConnection::HasData()
{
    // Waits up to one step for the answer to begin, so that it is read as
    // soon as it arrives.
    return m_kSocket.WaitReadable(GetHttpTimings().m_iStepMilliseconds);
}

// Reads the raw answer until the peer closes; no length is taken from the headers. A stop request
// also yields an answer, cut short, while a timeout, socket error, excess size or lack of memory
// yields none.
void HTTPConnection::receiveData()
{
    Log("<HTTPConnection::receiveData");
    m_uiReceivedCount = 0;
    // A stop asked for before this point is forgotten; it counts only for the answer now being
    // read.
    m_bStopReceiving = false;
    {
        const std::lock_guard<std::mutex> lock(m_kDataLock);
        m_kCopy.clear();
        m_bCopyWanted = false;
        m_bCopyReady = false;
    }
    const HttpTimings& timings = GetHttpTimings();
    // The answer is read in blocks of ReadBlockSize bytes into one buffer
    // that grows in place, so it never has to be joined.
    std::size_t capacity = 0;
    AnswerBuffer answer(AnswerBufferPool::Take(capacity));
    std::size_t total = 0;
    std::size_t blockEnd = ReadBlockSize;
    std::int64_t lastData = Os::MonotonicMilliseconds();
    bool bAnswer = true;

    // Publishes the progress and starts the next block at the current total. A wanted copy holds
    // everything received so far, not just the last block.
    const auto closeBlock = [&] {
        m_uiReceivedCount = total;
        blockEnd = total + ReadBlockSize;
        const std::lock_guard<std::mutex> lock(m_kDataLock);
        if (m_bCopyWanted)
        {
            m_kCopy.assign(answer.get(), total);
            m_bCopyReady = true;
            m_bCopyWanted = false;
        }
    };

    for (;;)
    {
        // Without a pooled block the capacity goes 0, 131071, 262142, 524284. Both exits that keep
        // the answer come after this check and a read that added nothing, so total is below
        // capacity there.
        if (total == capacity)
        {
            const std::size_t grown = std::max(capacity * 2, ReadBlockSize + 1);
            char* bytes = static_cast<char*>(std::realloc(answer.get(), grown));
            // A failed realloc leaves the old block valid and still owned by answer, which
            // releases it below.
            if (!bytes)
            {
                Log("(bad error)");
                bAnswer = false;
                break;
            }
            // realloc has already disposed of the old block, so it must be let go without the
            // deleter; reset alone would give a stale pointer to the pool.
            answer.release();
            answer.reset(bytes);
            capacity = grown;
        }
        std::size_t count = 0;
        int error = 0;
        Os::TcpSocket::ReceiveStatus status;
        {
            const std::lock_guard<std::mutex> lock(s_kSocketLock);
            // Never reads past blockEnd, so total meets it exactly and the equality test below
            // suffices. With total 131070, capacity 131071 and blockEnd 262140 this asks for 1
            // byte; the buffer then grows and the next read asks for 131069.
            status = m_kSocket.Receive(answer.get() + total, std::min(capacity, blockEnd) - total, count, error);
        }
        if (status == Os::TcpSocket::ReceiveStatus::Data)
        {
            total += count;
            // The timeout measures silence, not the whole download, so a long answer that keeps
            // coming is not cut off.
            lastData = Os::MonotonicMilliseconds();
            // An answer of exactly the maximum size is accepted.
            if (total > timings.m_uiMaximumAnswerBytes)
            {
                Log("(too large)");
                bAnswer = false;
                break;
            }
            if (total == blockEnd)
                closeBlock();
            continue;
        }
        if (status == Os::TcpSocket::ReceiveStatus::Closed)
        {
            closeBlock();
            break;
        }
        if (status == Os::TcpSocket::ReceiveStatus::WouldBlock)
        {
            // Looked at only when nothing is waiting, so bytes that have already arrived are still
            // read.
            if (m_bStopReceiving)
            {
                closeBlock();
                break;
            }
            if (Os::MonotonicMilliseconds() - lastData >= timings.m_iAnswerMilliseconds)
            {
                Log("(timeout)");
                m_iLastSocketError = TimeoutError;
                bAnswer = false;
                break;
            }
            m_kSocket.WaitReadable(ReadPauseMilliseconds);
            continue;
        }
        m_iLastSocketError = error;
        Log("(bad error)");
        bAnswer = false;
        break;
    }

    if (bAnswer)
    {
        Log("(received total: " + std::to_string(total) + "+1)");
        // The buffer always has room for the NUL: it grows before it is full.
        answer[total] = 0;
    }
    else
    {
        // Gives the block back to the pool, so its memory serves the next answer even though this
        // one failed.
        answer.reset();
    }
    const std::lock_guard<std::mutex> lock(m_kDataLock);
    // The length must be set before the move below, which leaves answer null.
    m_uiAnswerLength = answer ? total : 0;
    m_pkAnswer = std::move(answer);
}
