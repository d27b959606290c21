#pragma once

// The Updater's progress log "updater.log" in the working directory: narrow
// lines "MM/DD/YY HH:MM:SS text\r\n" in local time. The first line a process
// writes empties the file; a line that cannot be written is lost.
void WriteUpdaterLog(const char* text);

// The same with wide text, each character written as one byte (characters
// above 255 become '?').
void WriteUpdaterLogW(const char16_t* text);
