#pragma once

#include "base/core/String.h"

#include <string>
#include <vector>

namespace Wm3 {

// One command of a request to the game server: its name and its named
// parameters in the order they were added, and after the answer the
// server's response columns for it, numbered from 0. Column reads are
// bounds-checked: a column that does not exist reads as empty text or 0.
class ClientCommand
{
public:
    // How a parameter's value was given.
    enum ParameterKind
    {
        PARAMETER_INT,   // decimal text of an int
        PARAMETER_TEXT,  // narrow text, sent as its bytes
        PARAMETER_WIDE   // wide text, sent as UTF-8
    };

    struct Parameter
    {
        std::string Name;
        ParameterKind Kind;
        std::string Value;
    };

    explicit ClientCommand(const char* acName);

    const std::string& GetName() const { return m_kName; }
    const std::vector<Parameter>& GetParameters() const { return m_kParameters; }
    void AddParameter(const char* acName, ParameterKind eKind, std::string kValue);

    int GetResponseColumnQuantity() const { return static_cast<int>(m_kColumns.size()); }
    // The column's bytes as narrow text (cut at a NUL byte).
    String GetResponseColumn(int i) const;
    // The column read as UTF-8 (a broken sequence gives '?').
    std::u16string GetResponseColumnW(int i) const;
    // The column as a decimal int ("-12"); 0 when it is no whole int in the
    // int range.
    int GetResponseColumnInt(int i) const;

    // For the answer decoder.
    void SetResponseColumns(std::vector<std::string> kColumns) { m_kColumns = std::move(kColumns); }
    const std::vector<std::string>& GetResponseColumns() const { return m_kColumns; }

private:
    std::string m_kName;
    std::vector<Parameter> m_kParameters;
    std::vector<std::string> m_kColumns;
};

}  // namespace Wm3
