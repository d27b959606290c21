#pragma once

#include <cstddef>

// The in-process update check the game's update query calls, exported by
// the shared library "libupdatercheck.so" with C names.
extern "C" {

// Runs the Updater's start-up from commandLine (program file first, then
// "-check 1" and the game's options) in the working directory's installation
// without a window, steps it until the check is decided and writes the
// version hash (NUL-ended, cut to hashSize) when the installation is up to
// date. True only then; the run's result code is logged as "check N" in
// updater.log. A call while another runs fails at once.
bool CheckVersion(char* versionHash, std::size_t hashSize, const char* commandLine);

// Makes a running CheckVersion end after its current step (from any thread).
void CancelCheckVersion();
}

// The exported names, for dlsym.
using CheckVersionFunction = bool (*)(char*, std::size_t, const char*);
using CancelCheckVersionFunction = void (*)();
