// The update client's installed test on the demo installation: the SHA-256
// of every installed file (PacketFilesDigest over one packet that lists them
// all), beside sha256sum over the same files and beside libcrypto's SHA-256
// on the same bytes already in memory, in the same run with a warm page
// cache. One iteration hashes every file once; figures are the median of
// the iterations in MiB/s (target: faster than sha256sum, close to
// libcrypto's own speed).
#include "base/digest/SHA256.h"
#include "platform/os/ChildProcess.h"
#include "updater/version/Packet.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Iterations = 21;

double MedianSeconds(const std::function<void()>& run)
{
    std::vector<double> times;
    for (int i = 0; i < Iterations; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main()
{
    const std::filesystem::path root = DEMO_INSTALLED;
    Packet everything;
    std::vector<std::string> paths;
    std::vector<std::vector<char>> contents;
    std::size_t bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    {
        if (!entry.is_regular_file())
            continue;
        const std::string path = std::filesystem::relative(entry.path(), root).string();
        everything.AddFile(path.c_str());
        paths.push_back(path);
        std::ifstream file(entry.path(), std::ios::binary);
        contents.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        bytes += contents.back().size();
    }
    if (paths.empty() || ::chdir(root.c_str()) != 0)
    {
        std::fprintf(stderr, "no demo installation at %s\n", root.c_str());
        return 1;
    }

    unsigned char digest[32];
    const double client = MedianSeconds([&] { PacketFilesDigest(everything, digest); });
    const double library = MedianSeconds([&] {
        for (const std::vector<char>& content : contents)
            Wm3::SHA256(digest, content.data(), static_cast<int>(content.size()));
    });
    std::vector<std::string> arguments = {"sha256sum"};
    arguments.insert(arguments.end(), paths.begin(), paths.end());
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const double coreutils = MedianSeconds([&] {
        Os::ChildProcess process;
        if (process.Start(SHA256SUM_PROGRAM, arguments, {}, {{devNull, 1}}) == 0)
            process.Wait();
    });
    ::close(devNull);

    const double mebibytes = bytes / double(1 << 20);
    std::printf("installed test of the demo installation (%zu files, %.1f MiB), median of %d:\n", paths.size(),
                mebibytes, Iterations);
    std::printf("  PacketFilesDigest      %8.1f MiB/s  %7.2f ms\n", mebibytes / client, client * 1000);
    std::printf("  sha256sum              %8.1f MiB/s  %7.2f ms\n", mebibytes / coreutils, coreutils * 1000);
    std::printf("  libcrypto in memory    %8.1f MiB/s  %7.2f ms\n", mebibytes / library, library * 1000);
    std::printf("  (target: faster than sha256sum, close to libcrypto in memory)\n");
    return 0;
}
