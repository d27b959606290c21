/*
 * Turns a request's commands into the line-based text body for the game server, and an answer body
 * back into the outcome, the session values and each command's columns. Parameters attach to the
 * last command in m_kCommands, which Encode writes out in order and ReadAnswer later uses to match
 * answer blocks, so commands of one name must keep their order between the two. ReadAnswer gathers
 * its results in locals and stores them at the end, so a refused body changes nothing in the
 * request.
 */
#include "platform/arbor/network/ClientRequest.h"

#include "base/log/Log.h"
#include "base/text/TextConversion.h"
#include "platform/arbor/network/WireText.h"


namespace Wm3 {

namespace {

const char* const REQUEST_MAGIC = "BX-REQUEST 1";
const char* const ANSWER_MAGIC = "BX-ANSWER 1";

// The most response columns an answer may give, over all its commands.
const size_t MAX_ANSWER_COLUMNS = 100000;

// The line's unescaped fields; false when one does not unescape.
bool ReadFields(const std::string& rkLine, std::vector<std::string>& rkFields)
{
    rkFields = SplitLine(rkLine);
    for (std::string& rkField : rkFields)
    {
        std::string kValue;
        // On failure the earlier fields are already unescaped and the later ones still raw, so the
        // caller must discard the whole vector.
        if (!UnescapeField(rkField, kValue))
            return false;
        rkField = std::move(kValue);
    }
    return true;
}

const char* KindName(ClientCommand::ParameterKind eKind)
{
    switch (eKind)
    {
    case ClientCommand::PARAMETER_INT:
        return "int";
    case ClientCommand::PARAMETER_TEXT:
        return "text";
    case ClientCommand::PARAMETER_WIDE:
        return "wide";
    }
    return "text";
}

}  // namespace

// The count starts at 0, not 1: the maker holds no counted reference, so the first holder to take
// one and drop it deletes the request.
ClientRequest::ClientRequest()
    : m_iError(ERROR_NETWORK), m_iErrorCommandCode(0), m_iErrorCommandIndex(-1), m_iReferences(0)
{
}

ClientRequest::~ClientRequest() = default;

void ClientRequest::AddCommand(const char* acName)
{
    m_kCommands.push_back(std::make_unique<ClientCommand>(acName));
}

void ClientRequest::AddParameter(const char* acName, int iValue)
{
    AddTo(acName, ClientCommand::PARAMETER_INT, std::to_string(iValue));
}

void ClientRequest::AddParameter(const char* acName, const char* acText)
{
    // A null text is sent as an empty parameter; it is not left out.
    AddTo(acName, ClientCommand::PARAMETER_TEXT, acText ? acText : "");
}

void ClientRequest::AddParameter(const char* acName, const std::u16string& rkText)
{
    String kUtf8;
    Utf16ToUtf8(kUtf8, rkText.c_str());
    // The length counts UTF-8 bytes, not UTF-16 units: a single "é" gives 2.
    AddTo(acName, ClientCommand::PARAMETER_WIDE, std::string(static_cast<const char*>(kUtf8), kUtf8.GetLength()));
}

void ClientRequest::AddTo(const char* acName, ClientCommand::ParameterKind eKind, std::string kValue)
{
    if (m_kCommands.empty())
    {
        LogError("request parameter %s before any command is ignored", acName ? acName : "");
        return;
    }
    m_kCommands.back()->AddParameter(acName, eKind, std::move(kValue));
}

ClientCommand* ClientRequest::GetCommand(int i) const
{
    // The range test comes before the cast, since -1 as a size_t would be a huge index.
    // GetErrorCommandIndex can thus be passed here directly, and its -1 gives null.
    if (i < 0 || i >= GetCommandQuantity())
        return nullptr;
    return m_kCommands[static_cast<size_t>(i)].get();
}

ClientCommand* ClientRequest::GetCommand(int i, const char* acName) const
{
    ClientCommand* pkCommand = GetCommand(i);
    return pkCommand && acName && pkCommand->GetName() == acName ? pkCommand : nullptr;
}

std::string ClientRequest::Encode(const std::vector<std::string>& rkSessionLines) const
{
    std::string kBody = std::string(REQUEST_MAGIC) + "\n";
    // Nothing is put between these lines, so each must bring its own line end.
    for (const std::string& rkLine : rkSessionLines)
        kBody += rkLine;
    for (const auto& pkCommand : m_kCommands)
    {
        kBody += JoinLine({"command", pkCommand->GetName()});
        for (const ClientCommand::Parameter& rkParameter : pkCommand->GetParameters())
            kBody += JoinLine({KindName(rkParameter.Kind), rkParameter.Name, rkParameter.Value});
    }
    return kBody;
}

bool ClientRequest::ReadAnswer(const char* acBody, size_t uiSize)
{
    // A null body counts as empty whatever uiSize says; the loop then does not run and the check
    // after it refuses the answer.
    const std::string kBody(acBody ? acBody : "", acBody ? uiSize : 0);
    int iError = ERROR_NETWORK;
    bool bErrorSeen = false;
    int iCode = 0;
    int iIndex = -1;
    std::u16string kMessage;
    std::map<std::string, std::string> kSessionValues;
    // Slot i belongs to m_kCommands[i]. pkColumns points into this vector, so it must not be
    // resized while lines are read.
    std::vector<std::vector<std::string>> kColumns(m_kCommands.size());
    std::vector<std::string>* pkColumns = nullptr;
    std::map<std::string, int> kBlocksByName;
    bool bInCommand = false;
    size_t uiColumnCount = 0;

    size_t uiStart = 0;
    bool bFirst = true;
    while (uiStart < kBody.size())
    {
        const size_t uiEnd = kBody.find('\n', uiStart);
        if (uiEnd == std::string::npos)
            return false;  // every line ends with a line feed; a cut answer is no answer
        std::string kLine = kBody.substr(uiStart, uiEnd - uiStart);
        uiStart = uiEnd + 1;
        // Lines ending in CR LF are accepted like those ending in LF alone.
        if (!kLine.empty() && kLine.back() == '\r')
            kLine.pop_back();
        if (bFirst)
        {
            if (kLine != ANSWER_MAGIC)
                return false;
            bFirst = false;
            continue;
        }
        std::vector<std::string> kFields;
        if (!ReadFields(kLine, kFields))
            return false;
        const std::string& rkKey = kFields[0];
        // A second error line, or one with a wrong field count, matches no branch and ends in the
        // final else, which refuses the answer.
        if (rkKey == "error" && kFields.size() == 2 && !bErrorSeen)
        {
            if (!ReadWireInt(kFields[1], iError) || iError < 0)
                return false;
            bErrorSeen = true;
        }
        else if (rkKey == "failed" && kFields.size() == 4)
        {
            // If several of these lines come, the last one's index, code and message stand.
            if (!ReadWireInt(kFields[1], iIndex) || !ReadWireInt(kFields[2], iCode))
                return false;
            Utf8ToUtf16(kMessage, kFields[3].c_str());
        }
        else if (rkKey == "session" && kFields.size() == 3)
        {
            kSessionValues[kFields[1]] = kFields[2];
        }
        else if (rkKey == "command" && kFields.size() == 2)
        {
            // The k-th answer block of a name belongs to the k-th command of
            // that name; a block no command asked for is skipped.
            const int iOrdinal = kBlocksByName[kFields[1]]++;
            pkColumns = nullptr;
            int iSeen = 0;
            for (size_t i = 0; i < m_kCommands.size(); ++i)
            {
                // iSeen grows only on a name match. With commands A, B, A and the second block for
                // A, iOrdinal is 1: command 0 matches at iSeen 0, B is passed over, command 2
                // matches at iSeen 1, and the columns go to kColumns[2].
                if (m_kCommands[i]->GetName() == kFields[1] && iSeen++ == iOrdinal)
                {
                    pkColumns = &kColumns[i];
                    break;
                }
            }
            // Set for a skipped block too, so its columns are read past, while a column before the
            // first command line refuses the answer.
            bInCommand = true;
        }
        else if (rkKey == "column" && kFields.size() == 2 && bInCommand)
        {
            // Columns of skipped blocks count as well; the 100000th still passes and the next one
            // refuses the answer.
            if (++uiColumnCount > MAX_ANSWER_COLUMNS)
                return false;
            if (pkColumns)
                pkColumns->push_back(std::move(kFields[1]));
        }
        else
        {
            return false;
        }
    }
    if (bFirst || !bErrorSeen)
        return false;

    m_iError = iError;
    m_iErrorCommandCode = iCode;
    m_iErrorCommandIndex = iIndex;
    m_kErrorCommandMessage = std::move(kMessage);
    m_kSessionValues = std::move(kSessionValues);
    // A command without an answer block is handed an empty list.
    for (size_t i = 0; i < m_kCommands.size(); ++i)
        m_kCommands[i]->SetResponseColumns(std::move(kColumns[i]));
    return true;
}

std::string ClientRequest::GetCommandNames() const
{
    std::string kNames;
    for (const auto& pkCommand : m_kCommands)
    {
        if (!kNames.empty())
            kNames += ", ";
        kNames += pkCommand->GetName();
    }
    return kNames;
}

void ClientRequest::DecrementReferences()
{
    // The object may be gone after this call, so the caller must not use it again. It must have
    // been made with new.
    if (--m_iReferences <= 0)
        delete this;
}

}  // namespace Wm3
