/*
 * Builds the expected bytes of an object stream by hand, so that tests can compare them with saved
 * bytes or feed them to a load. Every multi-byte value goes through U32, which fixes the byte
 * order in one place, and the appending methods return the buffer itself so that calls chain in
 * stream order. Header starts a new buffer; Record then appends one object whose body was put
 * together in a buffer of its own.
 */
#include "tests/platform/wm3/object/StreamBytes.h"

#include <cstring>

StreamBytes& StreamBytes::U32(std::uint32_t uiValue)
{
    // The low byte goes first whatever the host's own order: 0xABCD becomes CD AB 00 00.
    for (int i = 0; i < 4; ++i)
        m_kBytes.push_back(static_cast<unsigned char>(uiValue >> (8 * i)));
    return *this;
}

StreamBytes& StreamBytes::F32(float fValue)
{
    std::uint32_t uiBits = 0;
    // Copying the bits keeps -0.0 and NaN patterns exactly, which a numeric cast would not.
    std::memcpy(&uiBits, &fValue, 4);
    return U32(uiBits);
}

StreamBytes& StreamBytes::F64(double dValue)
{
    std::uint64_t ulBits = 0;
    std::memcpy(&ulBits, &dValue, 8);
    // The low word goes first, so all eight bytes are little-endian together.
    U32(static_cast<std::uint32_t>(ulBits));
    return U32(static_cast<std::uint32_t>(ulBits >> 32));
}

StreamBytes& StreamBytes::Byte(std::uint8_t ucValue)
{
    m_kBytes.push_back(ucValue);
    return *this;
}

StreamBytes& StreamBytes::Text(const std::string& rkText)
{
    U32(static_cast<std::uint32_t>(rkText.size()));
    return Raw(rkText);
}

StreamBytes& StreamBytes::Raw(const std::string& rkBytes)
{
    m_kBytes.insert(m_kBytes.end(), rkBytes.begin(), rkBytes.end());
    return *this;
}

StreamBytes& StreamBytes::Append(const StreamBytes& rkOther)
{
    m_kBytes.insert(m_kBytes.end(), rkOther.m_kBytes.begin(), rkOther.m_kBytes.end());
    return *this;
}

StreamBytes StreamBytes::Header(std::uint32_t uiObjectCount, const std::vector<std::uint32_t>& rkTopLevel)
{
    StreamBytes kBytes;
    kBytes.Raw("BXOS").U32(1).U32(uiObjectCount).U32(static_cast<std::uint32_t>(rkTopLevel.size()));
    for (const std::uint32_t uiID : rkTopLevel)
        kBytes.U32(uiID);
    return kBytes;
}

StreamBytes& StreamBytes::Record(const std::string& rkType, const StreamBytes& rkBody)
{
    Text(rkType);
    // The length precedes the body, so the body must be finished before this call.
    U32(static_cast<std::uint32_t>(rkBody.Size()));
    return Append(rkBody);
}

StreamBytes NodeBody(const std::string& rkName, int iValue, const std::string& rkLabel, bool bFlag, double dScale,
                     const std::vector<float>& rkFloats, const std::vector<int>& rkInts, std::uint32_t uiNext,
                     const std::vector<std::uint32_t>& rkChildren, std::uint32_t uiOwner)
{
    StreamBytes kBody;
    kBody.Text(rkName).I32(iValue).Text(rkLabel).Byte(bFlag ? 1 : 0).F64(dScale);
    kBody.U32(static_cast<std::uint32_t>(rkFloats.size()));
    for (const float fValue : rkFloats)
        kBody.F32(fValue);
    kBody.U32(static_cast<std::uint32_t>(rkInts.size()));
    for (const int iInt : rkInts)
        kBody.I32(iInt);
    // The child count includes null links, which callers pass as id 0.
    kBody.U32(uiNext).U32(static_cast<std::uint32_t>(rkChildren.size()));
    for (const std::uint32_t uiChild : rkChildren)
        kBody.U32(uiChild);
    return kBody.U32(uiOwner);
}

std::vector<unsigned char> ToVector(const Wm3::TArray<unsigned char>& rkBytes)
{
    return std::vector<unsigned char>(rkBytes.GetArray(), rkBytes.GetArray() + rkBytes.GetQuantity());
}
