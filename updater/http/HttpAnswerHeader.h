#pragma once

#include <cstddef>

// What the header of an HTTP answer says. Header names are matched exactly
// and case-sensitively ("Content-Length: ", a status line beginning
// "HTTP/", whose code is read from its tenth character).
struct HttpAnswerHeader
{
    // The status code, 0 when no status line was read.
    int m_iStatus = 0;
    // The Content-Length value, -1 when none was given.
    long long m_iContentLength = -1;
    // A Content-Length line that is not a decimal number of at most 18
    // digits.
    bool m_bBadContentLength = false;
    // Bytes up to and including the empty line; 0 while it has not arrived.
    std::size_t m_uiLength = 0;
};

// Reads the header lines (ending in CR LF) at the start of length bytes of
// answer, up to the empty line. False while the empty line is not among
// them; the fields read so far are filled in either way.
bool ReadHttpAnswerHeader(const char* answer, std::size_t length, HttpAnswerHeader& header);
