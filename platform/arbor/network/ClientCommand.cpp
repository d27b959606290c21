/*
 * Keeps a command's parameters in the order added and converts its response columns from the
 * stored bytes at each read. Until the columns are set there are none, so reads give empty text or
 * 0.
 */
#include "platform/arbor/network/ClientCommand.h"

#include "base/text/TextConversion.h"
#include "platform/arbor/network/WireText.h"

#include <utility>

namespace Wm3 {

ClientCommand::ClientCommand(const char* acName) : m_kName(acName ? acName : "")
{
}

void ClientCommand::AddParameter(const char* acName, ParameterKind eKind, std::string kValue)
{
    // A null name is stored as empty text, since a std::string cannot be made from null.
    m_kParameters.push_back({acName ? acName : "", eKind, std::move(kValue)});
}

String ClientCommand::GetResponseColumn(int i) const
{
    if (i < 0 || i >= GetResponseColumnQuantity())
        return String();
    const std::string& rkColumn = m_kColumns[static_cast<size_t>(i)];
    return String(static_cast<int>(rkColumn.size()), rkColumn.c_str());
}

std::u16string ClientCommand::GetResponseColumnW(int i) const
{
    std::u16string kWide;
    if (i < 0 || i >= GetResponseColumnQuantity())
        return kWide;
    Utf8ToUtf16(kWide, m_kColumns[static_cast<size_t>(i)].c_str());
    return kWide;
}

int ClientCommand::GetResponseColumnInt(int i) const
{
    int iValue = 0;
    // The range test must come before the indexing. A column holding "0" and one that is missing
    // or unreadable give the same result, so a caller that must tell them apart has to look at the
    // column's text.
    if (i < 0 || i >= GetResponseColumnQuantity() || !ReadWireInt(m_kColumns[static_cast<size_t>(i)], iValue))
        return 0;
    return iValue;
}

}  // namespace Wm3
