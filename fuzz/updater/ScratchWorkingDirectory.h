#pragma once

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

// Makes a fresh directory from acTemplate (mkdtemp's "...XXXXXX", kept by
// the caller for the program's life), enters it and removes it at exit:
// the updater code under test reads and writes the working directory.
// False when it cannot be made or entered.
inline bool EnterScratchWorkingDirectory(char* acTemplate)
{
    static char* s_acDirectory = nullptr;
    if (!::mkdtemp(acTemplate) || ::chdir(acTemplate) != 0)
        return false;
    s_acDirectory = acTemplate;
    std::atexit([] {
        std::error_code kError;
        std::filesystem::remove_all(s_acDirectory, kError);
    });
    return true;
}
