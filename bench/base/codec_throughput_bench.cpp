// Throughput of the digests and base64 on 256 MB of pseudo-random bytes,
// next to the coreutils programs on the same bytes in a file (warm page
// cache). Every figure is the best of three runs, in MB/s of binary data
// (1 MB = 2^20 bytes).
#include "base/codec/Base64.h"
#include "base/digest/MD5.h"
#include "base/digest/SHA256.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// A multiple of 8, since the fill loop in main stores eight bytes at a time with no shorter last
// step. The value, 268435456, still fits an int, which the digest and base64 calls are given as
// their length.
constexpr int DataSize = 256 << 20;
constexpr int PieceSize = 48 << 10;
constexpr int Runs = 3;

// Starts from a value far above a real duration, so the first run replaces it. Keeping the minimum
// drops runs slowed by other load on the machine. What run allocates and frees inside its body is
// timed too.
double BestSeconds(const std::function<void()>& run)
{
    double best = 1e30;
    for (int i = 0; i < Runs; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        run();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count());
    }
    return best;
}

// Always divides the binary size, 256 MB, so 0.5 seconds gives 512. Decoding is rated by the bytes
// it yields, not by the longer text it reads, and so compares directly with encoding.
double MegabytesPerSecond(double seconds)
{
    return static_cast<double>(DataSize) / (1 << 20) / seconds;
}

// Runs a coreutils command line; its warm-up run fills the page cache.
double ToolSeconds(const std::string& commandLine)
{
    if (std::system(commandLine.c_str()) != 0)
    {
        std::fprintf(stderr, "failed: %s\n", commandLine.c_str());
        return 0.0;
    }
    // std::system goes through the shell, so each timed run includes starting the shell and the
    // program as well as the program's own work.
    return BestSeconds([&] {
        if (std::system(commandLine.c_str()) != 0)
            std::fprintf(stderr, "failed: %s\n", commandLine.c_str());
    });
}

bool WriteFile(const std::string& path, const void* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool bWritten = std::fwrite(data, 1, size, file) == size;
    // fclose stands first so that the file is closed after a short write too. Its result counts
    // because buffered bytes may reach the disk only here, where a full disk would show.
    return std::fclose(file) == 0 && bWritten;
}

// Both figures are rates, so the ratio is above 1 where our code is faster: 300 against 200 prints
// 1.50. The column widths match those of the heading printed in main.
void PrintRow(const char* operation, double ours, const char* tool, double theirs)
{
    if (theirs > 0.0)
        std::printf("%-34s %9.0f   %-22s %9.0f   %5.2f\n", operation, ours, tool, theirs,
                    ours / theirs);
    else
        std::printf("%-34s %9.0f\n", operation, ours);
}

}  // namespace

int main()
{
    std::vector<unsigned char> data(DataSize);
    // A fixed start value gives the same bytes in every run of the program. It must not be 0,
    // because the xorshift steps below would then yield only zeros.
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    for (std::size_t i = 0; i < data.size(); i += 8)
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        std::memcpy(data.data() + i, &state, 8);
    }

    std::string directory = (std::filesystem::temp_directory_path() / "codec-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so directory holds the real name from here on
    // and the file paths can be built only afterwards.
    if (!::mkdtemp(directory.data()))
    {
        std::fprintf(stderr, "cannot create a temporary directory\n");
        return 1;
    }
    const std::string binaryPath = directory + "/data.bin";
    const std::string textPath = directory + "/data.b64";
    const Wm3::String text = Wm3::BinToBase64(data.data(), DataSize);
    if (!WriteFile(binaryPath, data.data(), data.size()) ||
        !WriteFile(textPath, static_cast<const char*>(text), static_cast<std::size_t>(text.GetLength())))
    {
        std::fprintf(stderr, "cannot write the data files in %s\n", directory.c_str());
        std::filesystem::remove_all(directory);
        return 1;
    }

    // Sized for SHA-256; MD5 fills only the first 16 bytes.
    unsigned char digest[32];
    const double md5 = BestSeconds([&] { Wm3::MD5(digest, data.data(), DataSize); });
    const double sha256 = BestSeconds([&] { Wm3::SHA256(digest, data.data(), DataSize); });
    // Unlike the call above, this one also pays for reading the file, as sha256sum does.
    const double sha256File = BestSeconds([&] {
        if (!SHA256File(binaryPath.c_str()))
            std::fprintf(stderr, "SHA256File failed\n");
    });
    int sink = 0;
    const double encode = BestSeconds([&] { sink += Wm3::BinToBase64(data.data(), DataSize).GetLength(); });
    const double decode = BestSeconds([&] { sink += Wm3::Base64ToBin(text).GetQuantity(); });
    // Pieces the size of a ride text: the results reuse heap memory instead of
    // fresh pages for a whole 256 MB result.
    const double encodePieces = BestSeconds([&] {
        for (int offset = 0; offset < DataSize; offset += PieceSize)
            sink += Wm3::BinToBase64(data.data() + offset, PieceSize).GetLength();
    });
    // 49152 / 3 * 4 = 65536 characters. Both divisions into groups are exact, so a piece holds
    // whole groups of four characters and can be decoded by itself.
    const int textPiece = PieceSize / 3 * 4;
    const double decodePieces = BestSeconds([&] {
        Wm3::TArray<unsigned char> bytes;
        for (int offset = 0; offset < text.GetLength(); offset += textPiece)
        {
            // The text length need not be a multiple of textPiece, so the last piece takes just
            // what is left.
            const int piece = std::min(textPiece, text.GetLength() - offset);
            Wm3::Base64ToBin(bytes, static_cast<const char*>(text) + offset, piece);
            sink += bytes.GetQuantity();
        }
    });

    // The quotes keep a temporary path with blanks in it a single shell argument.
    const std::string quoted = "'" + binaryPath + "'";
    const double md5sum = ToolSeconds("md5sum " + quoted + " >/dev/null");
    const double sha256sum = ToolSeconds("sha256sum " + quoted + " >/dev/null");
    // With -w0 the tool writes no line breaks into its output.
    const double base64 = ToolSeconds("base64 -w0 " + quoted + " >/dev/null");
    const double base64Decode = ToolSeconds("base64 -d '" + textPath + "' >/dev/null");
    // The files must last until here, as both SHA256File and the tools read them.
    std::filesystem::remove_all(directory);

    std::printf("%-34s %9s   %-22s %9s   %5s\n", "ours", "MB/s", "coreutils", "MB/s", "ratio");
    PrintRow("MD5", MegabytesPerSecond(md5), "md5sum", MegabytesPerSecond(md5sum));
    PrintRow("SHA-256", MegabytesPerSecond(sha256), "sha256sum", MegabytesPerSecond(sha256sum));
    PrintRow("SHA256File", MegabytesPerSecond(sha256File), "sha256sum",
             MegabytesPerSecond(sha256sum));
    PrintRow("base64 encode, one call", MegabytesPerSecond(encode), "base64 -w0",
             MegabytesPerSecond(base64));
    PrintRow("base64 encode, 48 KB pieces", MegabytesPerSecond(encodePieces), "base64 -w0",
             MegabytesPerSecond(base64));
    PrintRow("base64 decode, one call", MegabytesPerSecond(decode), "base64 -d",
             MegabytesPerSecond(base64Decode));
    PrintRow("base64 decode, 64 KB text pieces", MegabytesPerSecond(decodePieces), "base64 -d",
             MegabytesPerSecond(base64Decode));
    return sink == 0 ? 1 : 0;
}
