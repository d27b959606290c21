#pragma once

#include "platform/arbor/network/ClientCommand.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Wm3 {

class Mode;
class ModeState;
class Session;

// A request to the game server: commands with named parameters, added in
// order, and after the answer the request's outcome and each command's
// response columns.
//
// Requests are counted references (Pointer<ClientRequest>), touched on the
// engine's thread only. Whoever makes one with new hands it to Session::Send
// or Network::Send, which take a reference; the engine lets go of it once
// the answer has been handled, and the last reference deletes it. A request
// nobody sent is deleted by its maker.
class ClientRequest
{
public:
    // The outcome of an answered request (GetError).
    enum Error
    {
        ERROR_NONE = 0,           // every command worked
        ERROR_RETRY = 1,          // the server asks to send again (a new session)
        ERROR_COMMAND = 2,        // a command failed: GetErrorCommandCode, GetErrorCommandMessage
        ERROR_NETWORK = 3,        // the answer could not be read
        ERROR_NOTHING = 4         // nothing to report
    };

    ClientRequest();
    ~ClientRequest();

    ClientRequest(const ClientRequest&) = delete;
    ClientRequest& operator=(const ClientRequest&) = delete;

    // A new command at the end; the parameters that follow go to it.
    void AddCommand(const char* acName);
    // A parameter of the last command; ignored (with an error line) before
    // the first command.
    void AddParameter(const char* acName, int iValue);
    void AddParameter(const char* acName, const char* acText);
    void AddParameter(const char* acName, const std::u16string& rkText);

    int GetCommandQuantity() const { return static_cast<int>(m_kCommands.size()); }
    // Command i, or null when there is none.
    ClientCommand* GetCommand(int i) const;
    // Command i when it is named acName, else null: a reader that expects
    // its own command at a place never takes another one for it.
    ClientCommand* GetCommand(int i, const char* acName) const;

    // The outcome (Error); ERROR_NETWORK until an answer was read.
    int GetError() const { return m_iError; }
    // For ERROR_COMMAND: the server's code (0 to 16 name the server's
    // errors) and message, and which command failed (-1: the request as a
    // whole, such as its log-in).
    int GetErrorCommandCode() const { return m_iErrorCommandCode; }
    const std::u16string& GetErrorCommandMessage() const { return m_kErrorCommandMessage; }
    int GetErrorCommandIndex() const { return m_iErrorCommandIndex; }

    // Reads an answer body (docs/game-server-protocol.md) into the request:
    // the outcome, the session values the server sets and each command's
    // columns, matched to the commands by name. False, leaving the outcome
    // ERROR_NETWORK and no columns, when the body is not such an answer.
    bool ReadAnswer(const char* acBody, size_t uiSize);
    // Session values the answer set: name to value, an empty value removes.
    const std::map<std::string, std::string>& GetAnswerSessionValues() const { return m_kSessionValues; }

    // The request body with the session's lines first.
    std::string Encode(const std::vector<std::string>& rkSessionLines) const;

    // Names of the commands for log lines (never their values).
    std::string GetCommandNames() const;

    void IncrementReferences() { ++m_iReferences; }
    void DecrementReferences();
    int GetReferences() const { return m_iReferences; }

private:
    void AddTo(const char* acName, ClientCommand::ParameterKind eKind, std::string kValue);

    std::vector<std::unique_ptr<ClientCommand>> m_kCommands;
    std::map<std::string, std::string> m_kSessionValues;
    int m_iError;
    int m_iErrorCommandCode;
    int m_iErrorCommandIndex;
    std::u16string m_kErrorCommandMessage;
    int m_iReferences;
};

}  // namespace Wm3
