#pragma once

#include "base/core/String.h"

// The index-th piece (from 0) of text between separators, with one
// separator added at its end; empty when there are fewer pieces.
Wm3::String GetField(const char* text, char separator, int index);

// The HTTP proxy of a ProxyServer text: a list "name=value;..." gives the
// value of its first entry named "http" (in any letter case; an empty entry
// ends the search), a text without '=' is the proxy itself; then "host"
// means port 8080 and "host:port" names the port. An empty host means a
// direct connection.
void ParseProxyServer(const char* text, Wm3::String& host, int& port);
