/*
 * Supplies the digest tests with inputs and with answers from outside the code under test. One
 * function runs a shell command and collects its output; the others generate repeatable bytes in
 * chosen sizes. Failures are reported to the running test instead of being thrown.
 */
#include "tests/base/digest/ReferenceTools.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

std::string CommandOutput(const std::string& commandLine)
{
    std::FILE* pipe = ::popen(commandLine.c_str(), "r");
    if (!pipe)
    {
        ADD_FAILURE() << "cannot run " << commandLine;
        return std::string();
    }
    std::string output;
    char piece[65536];
    std::size_t read;
    while ((read = std::fread(piece, 1, sizeof(piece), pipe)) > 0)
        output.append(piece, read);
    // pclose waits for the command and returns its exit status, so it has to follow the reading
    // loop.
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << commandLine << " ended with status " << status;
    return output;
}

// The state must not be zero, because xorshift would then stay at zero; the + 1 takes care of seed
// 0.
std::vector<unsigned char> PseudoRandomBytes(std::size_t count, std::uint32_t seed)
{
    // xorshift32; any fixed sequence will do.
    std::uint32_t state = seed * 2654435761u + 1;
    std::vector<unsigned char> bytes(count);
    for (unsigned char& byte : bytes)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<unsigned char>(state >> 24);
    }
    return bytes;
}

std::vector<std::vector<unsigned char>> ReferenceInputs()
{
    std::vector<std::vector<unsigned char>> inputs;
    std::uint32_t seed = 1;
    // 55 bytes are the most that fit one block with padding, 55 + 1 + 8 = 64; 56 need a second
    // one. Each size gets its own seed.
    for (std::size_t size : {0, 55, 56, 63, 64, 65, 3 * 1024 * 1024 + 5})
        inputs.push_back(PseudoRandomBytes(size, seed++));
    return inputs;
}
