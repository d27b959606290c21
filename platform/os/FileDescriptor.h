#pragma once

namespace Os {

// Sole owner of one open file descriptor; closes it on destruction. An empty
// owner holds -1.
class FileDescriptor
{
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : m_iDescriptor(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int Get() const { return m_iDescriptor; }
    bool IsOpen() const { return m_iDescriptor >= 0; }

    // Closes the held descriptor and takes descriptor (-1 for none).
    void Reset(int descriptor = -1);

    // Gives the descriptor up without closing it.
    int Release();

private:
    int m_iDescriptor = -1;
};

}  // namespace Os
