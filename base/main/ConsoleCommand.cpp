#include "base/main/ConsoleCommand.h"

namespace Wm3 {

THashTable<String, ConsoleCommand*>& ConsoleCommand::GetTable()
{
    static THashTable<String, ConsoleCommand*> table(128);
    return table;
}

ConsoleCommand::ConsoleCommand(const char* name, int argumentCount, const char* usage)
    : m_kName(name), m_iArgumentCount(argumentCount), m_kUsage(usage)
{
    GetTable().Insert(m_kName, this);
}

ConsoleCommand::~ConsoleCommand()
{
    // A command whose name was taken when it was made was never entered:
    // the entry belongs to the other command.
    ConsoleCommand** entry = GetTable().Find(m_kName);
    if (entry && *entry == this)
        GetTable().Remove(m_kName);
}

ConsoleCommand* ConsoleCommand::Find(const String& name)
{
    ConsoleCommand** entry = GetTable().Find(name);
    return entry ? *entry : nullptr;
}

}  // namespace Wm3
