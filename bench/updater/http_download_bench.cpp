// Download throughput of the updater's HTTP client beside curl, both
// fetching the same file from the same test update server on 127.0.0.1 in
// the same run, for files of a packet's size (the packing tool cuts install
// packets at about 1 MiB; a patch holds every changed file) up to 256 MiB.
// One iteration is one whole transfer: from the request (a new connection)
// to the complete answer in memory (the client keeps the whole answer) or
// written to /dev/null (curl, a new process). Prints the median throughput of
// each and their ratio (target: the client at least 0.9 times curl's).
#include "platform/os/ChildProcess.h"
#include "platform/os/Clock.h"
#include "tools/update_server/UpdateTestServer.h"
#include "updater/http/HTTPConnection.h"
#include "updater/http/Transfer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Rounds = 9;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double ClientSeconds(int port, const std::string& path, std::size_t bytes)
{
    const auto start = std::chrono::steady_clock::now();
    Transfer transfer("127.0.0.1", port, path, "", "", 0);
    while (!transfer.Poll())
        Os::SleepMilliseconds(1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!transfer.GetBody() || transfer.GetContentLength() != static_cast<long long>(bytes))
    {
        std::fprintf(stderr, "the client's download failed\n");
        std::exit(1);
    }
    return seconds;
}

double CurlSeconds(int port, const std::string& path)
{
    const auto start = std::chrono::steady_clock::now();
    Os::ChildProcess curl;
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + path;
    if (curl.Start(CURL_PROGRAM, {"curl", "-s", "-f", "-o", "/dev/null", url}, {}, {}) != 0 ||
        curl.Wait().Value != 0)
    {
        std::fprintf(stderr, "curl failed\n");
        std::exit(1);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

void WriteRandomFile(const std::string& path, std::size_t size)
{
    std::vector<char> bytes(size);
    std::mt19937_64 generator(size);
    for (std::size_t i = 0; i + 8 <= size; i += 8)
    {
        const std::uint64_t value = generator();
        std::copy_n(reinterpret_cast<const char*>(&value), 8, bytes.data() + i);
    }
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int main()
{
    char directory[] = "/tmp/http-download-bench-XXXXXX";
    // The client's log logNet.txt goes to the working directory.
    if (!::mkdtemp(directory) || ::chdir(directory) != 0)
        return 1;
    const std::vector<std::size_t> sizes = {std::size_t(1) << 20, std::size_t(16) << 20, std::size_t(256) << 20};
    for (const std::size_t size : sizes)
        WriteRandomFile(std::string(directory) + "/" + std::to_string(size) + ".bin", size);
    {
        UpdateTestServer server(directory);
        if (server.GetPort() == 0)
            return 1;
        HTTPConnection::startup();
        std::printf("HTTP download from 127.0.0.1, median of %d transfers each:\n", Rounds);
        std::printf("  %10s %16s %16s %14s\n", "file", "client MiB/s", "curl MiB/s", "client/curl");
        for (const std::size_t size : sizes)
        {
            const std::string path = "/" + std::to_string(size) + ".bin";
            std::vector<double> clientTimes, curlTimes;
            ClientSeconds(server.GetPort(), path, size);
            CurlSeconds(server.GetPort(), path);
            for (int round = 0; round < Rounds; ++round)
            {
                clientTimes.push_back(ClientSeconds(server.GetPort(), path, size));
                curlTimes.push_back(CurlSeconds(server.GetPort(), path));
            }
            const double client = size / Median(clientTimes) / (1 << 20);
            const double curl = size / Median(curlTimes) / (1 << 20);
            std::printf("  %6zu MiB %16.1f %16.1f %14.2f\n", size >> 20, client, curl, client / curl);
        }
        std::printf("  (target: client/curl >= 0.90)\n");
        DropSharedConnection();
        HTTPConnection::shutdown();
    }
    std::filesystem::remove_all(directory);
    return 0;
}
