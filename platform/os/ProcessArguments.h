#pragma once

#include <string>
#include <vector>

namespace Os {

// The arguments this process was started with, argv[0] first, as the system
// keeps them. False (arguments empty) when they cannot be read.
bool ReadOwnArguments(std::vector<std::string>& arguments);

}  // namespace Os
