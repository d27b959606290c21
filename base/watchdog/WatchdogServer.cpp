/*
 * Keeps the named parameters in a hash table and prints console text. An unknown name reads as the
 * empty text, just like one set to it.
 */
#include "base/watchdog/WatchdogServer.h"

#include "base/log/Log.h"
#include "base/text/TextConversion.h"
#include "platform/os/DescriptorIo.h"

namespace Wm3 {

void WatchdogServer::SetParameter(const String& name, const String& value)
{
    if (String* stored = m_kParameters.Find(name))
        *stored = value;
    else
        m_kParameters.Insert(name, value);
}

void WatchdogServer::GetParameter(const String& name, String& value)
{
    const String* stored = m_kParameters.Find(name);
    value = stored ? *stored : String();
}

void WatchdogServer::LogToConsole(const char16_t* text)
{
    String line;
    Utf16ToUtf8(line, text);
    line += "\n";
    // The line end is added beforehand so that text and LF go out together.
    Os::WriteAll(1, line, static_cast<size_t>(line.GetLength()), -1);
    LogInfo(u"%s", text ? text : u"");
}

}  // namespace Wm3
