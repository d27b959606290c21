#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/core/TArray.h"

// Builds object-stream bytes by hand, field by field, in the documented
// layout (little-endian; 1-byte bools; 4-byte counts, lengths and link ids).
class StreamBytes
{
public:
    StreamBytes& U32(std::uint32_t uiValue);
    StreamBytes& I32(std::int32_t iValue) { return U32(static_cast<std::uint32_t>(iValue)); }
    StreamBytes& F32(float fValue);
    StreamBytes& F64(double dValue);
    StreamBytes& Byte(std::uint8_t ucValue);
    StreamBytes& Text(const std::string& rkText);  // 4-byte length, then the bytes
    StreamBytes& Raw(const std::string& rkBytes);
    StreamBytes& Append(const StreamBytes& rkOther);

    // Signature, version, object count, then the top-level link ids.
    static StreamBytes Header(std::uint32_t uiObjectCount, const std::vector<std::uint32_t>& rkTopLevel);
    // Type name, the body's length, the body.
    StreamBytes& Record(const std::string& rkType, const StreamBytes& rkBody);

    const std::vector<unsigned char>& Get() const { return m_kBytes; }
    std::vector<unsigned char>& Get() { return m_kBytes; }
    int Size() const { return static_cast<int>(m_kBytes.size()); }

private:
    std::vector<unsigned char> m_kBytes;
};

// The body of a Test.Node record; arguments in stream order.
StreamBytes NodeBody(const std::string& rkName, int iValue, const std::string& rkLabel, bool bFlag, double dScale,
                     const std::vector<float>& rkFloats, const std::vector<int>& rkInts, std::uint32_t uiNext,
                     const std::vector<std::uint32_t>& rkChildren, std::uint32_t uiOwner);

std::vector<unsigned char> ToVector(const Wm3::TArray<unsigned char>& rkBytes);
