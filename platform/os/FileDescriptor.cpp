/*
 * Ownership moves by handing over the number and leaving -1 behind, so that only the new owner
 * closes the descriptor.
 */
#include "platform/os/FileDescriptor.h"

#include <unistd.h>

#include <utility>

namespace Os {

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : m_iDescriptor(std::exchange(other.m_iDescriptor, -1))
{
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    if (this != &other)
        Reset(other.Release());
    return *this;
}

FileDescriptor::~FileDescriptor()
{
    Reset();
}

void FileDescriptor::Reset(int descriptor)
{
    // Taking the descriptor already held leaves it open; closing it would store a dead number.
    if (m_iDescriptor >= 0 && m_iDescriptor != descriptor)
        ::close(m_iDescriptor);
    m_iDescriptor = descriptor;
}

int FileDescriptor::Release()
{
    return std::exchange(m_iDescriptor, -1);
}

}  // namespace Os
