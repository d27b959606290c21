#pragma once

#include <string>

// The HTTP client's diagnostic file logNet.txt in the working directory:
// lines "(id) message (clock:ms)" with CR LF ends, each flushed, under the
// log lock. id is the connection's number in hexadecimal (0 for the
// client's own lines); the clock counts milliseconds since the process began
// logging.

// Opens the file: emptied the first time in a process, appended to after.
void OpenNetLog();
void CloseNetLog();
bool IsNetLogOpen();

void NetLog(unsigned int id, const std::string& message);
