#pragma once

#include <string>

namespace Os {

// value = the environment variable name, which is then removed from this
// process's environment (so that programs it starts do not get it). False,
// with value empty, when it is not set. Not safe while other threads read or
// change the environment.
bool TakeEnvironmentVariable(const char* name, std::string& value);

}  // namespace Os
