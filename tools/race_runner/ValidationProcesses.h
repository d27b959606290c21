#pragma once

#include <string>

class RunnerTrack;

// Several validation processes sharing one game server, as an operator runs
// them on a machine's cores: each is a child process with a headless
// validation mode (HeadlessValidation.h) logged in as the checker, which
// fetches, re-simulates and reports rides until the server answers that
// none is left for it.
class ValidationProcesses
{
public:
    struct Result
    {
        // Every process ran and ended by itself within the time limit.
        bool Completed = false;
        // The reports of all processes, and those that kept the ride.
        int Reports = 0;
        int Kept = 0;
        // From the start of the first process to the end of the last.
        double WallSeconds = 0.0;
    };

    // How long one process may run.
    static constexpr int TIME_LIMIT_SECONDS = 600;

    // Runs iProcesses processes on the loaded track (which the children
    // share with the caller) against the server at 127.0.0.1:iPort, rkPath,
    // logged in as rkChecker with the password hash and client hash given;
    // returns when all have ended.
    static Result Run(RunnerTrack& rkTrack, int iPort, const char* acPath, int iProcesses,
                      const std::u16string& rkChecker, const char* acPasswordHash, const char* acClientHash);
};
