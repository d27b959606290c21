#pragma once

#include <string>

// The request bytes of one transfer: "GET " or "POST ", the absolute
// "http://host[:port]" when going through a proxy, the path, " HTTP/1.0",
// the Host line, for a POST its type and length lines, an empty line and
// the body. The port is written only when it is not 80. Bytes of the path
// and host that would break the request (controls, blanks, bytes above
// 0x7E) are percent-encoded, so a request is always one line and headers.
std::string BuildRequest(const std::string& host, int port, const std::string& path, const std::string& postBody,
                         bool bViaProxy);
