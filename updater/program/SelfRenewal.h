#pragma once

#include <string>

// Copies the running program ownPath over target whole: written beside it
// and renamed into place (mode 0755), so target is always the old or the
// new program and never missing. Tries up to tries times, waitMs apart.
bool RenewUpdater(const std::string& ownPath, const std::string& target, int tries, int waitMs);
