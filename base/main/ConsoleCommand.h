#pragma once

#include "base/core/String.h"
#include "base/core/TArray.h"
#include "base/core/THashTable.h"

namespace Wm3 {

// A command that a console runs by name: the console passes the fields after
// the name as arguments and shows the output lines. Each command enters
// itself in the process-wide table under its name on construction (unless the
// name is taken) and leaves it on destruction.
class ConsoleCommand
{
public:
    // argumentCount is -1 for a variable count; it and usage tell a console
    // user how to call the command.
    ConsoleCommand(const char* name, int argumentCount, const char* usage);
    virtual ~ConsoleCommand();

    ConsoleCommand(const ConsoleCommand&) = delete;
    ConsoleCommand& operator=(const ConsoleCommand&) = delete;

    virtual bool Execute(const TArray<String>& arguments, TArray<String>& output) = 0;

    const String& GetName() const { return m_kName; }
    int GetArgumentCount() const { return m_iArgumentCount; }
    const String& GetUsage() const { return m_kUsage; }

    // The registered command of that name, or null.
    static ConsoleCommand* Find(const String& name);

private:
    static THashTable<String, ConsoleCommand*>& GetTable();

    String m_kName;
    int m_iArgumentCount;
    String m_kUsage;
};

}  // namespace Wm3
