// Writes its first argument as one updater.log line, as a new process would.
#include "base/log/UpdaterLog.h"

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    WriteUpdaterLog(argv[1]);
    return 0;
}
