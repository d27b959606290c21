/*
 * Turns objects into stream bytes and back, and finds and edits single fields in those bytes. A
 * test saves objects, looks up a record with FindRecord, changes a field at an offset from the
 * body's start, and loads the result. The offsets stay valid only while the bytes keep their
 * length, which the setters do.
 */
#include "tests/platform/wm3/animation/StreamRecords.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/core/TArray.h"
#include "platform/wm3/animation/RegisterAnimationFactories.h"
#include "platform/wm3/scene/RegisterSceneFactories.h"

std::vector<unsigned char> SaveObjects(const std::vector<Wm3::Object*>& rkTopLevel)
{
    Wm3::Stream kStream;
    for (Wm3::Object* pkObject : rkTopLevel)
        kStream.Insert(pkObject);
    Wm3::TArray<unsigned char> kBytes;
    if (!kStream.Save(kBytes))
    {
        ADD_FAILURE() << "saving failed: " << kStream.GetLastError();
        return {};
    }
    return std::vector<unsigned char>(kBytes.GetArray(), kBytes.GetArray() + kBytes.GetQuantity());
}

bool LoadObjects(const std::vector<unsigned char>& rkBytes, Wm3::Stream& rkStream)
{
    return rkStream.Load(rkBytes.data(), static_cast<int>(rkBytes.size()));
}

std::uint32_t GetU32(const std::vector<unsigned char>& rkBytes, size_t uiAt)
{
    // Each byte is widened before its shift, as a promoted int could not hold a high byte moved up
    // by 24. Bytes 01 02 00 00 give 513. A position past the end throws from at().
    return static_cast<std::uint32_t>(rkBytes.at(uiAt)) | static_cast<std::uint32_t>(rkBytes.at(uiAt + 1)) << 8 |
           static_cast<std::uint32_t>(rkBytes.at(uiAt + 2)) << 16 |
           static_cast<std::uint32_t>(rkBytes.at(uiAt + 3)) << 24;
}

void SetU32(std::vector<unsigned char>& rkBytes, size_t uiAt, std::uint32_t uiValue)
{
    for (int i = 0; i < 4; ++i)
        rkBytes.at(uiAt + static_cast<size_t>(i)) = static_cast<unsigned char>(uiValue >> (8 * i));
}

void SetFloat(std::vector<unsigned char>& rkBytes, size_t uiAt, float fValue)
{
    std::uint32_t uiBits = 0;
    // The bits are copied, not the value converted: 1.0f becomes 0x3F800000 and is stored as 00 00
    // 80 3F.
    std::memcpy(&uiBits, &fValue, 4);
    SetU32(rkBytes, uiAt, uiBits);
}

bool FindRecord(const std::vector<unsigned char>& rkBytes, const std::string& rkType, RecordBody& rkBody, int iSkip)
{
    // Header: signature, version, object count, top-level count and ids.
    const std::uint32_t uiObjects = GetU32(rkBytes, 8);
    // The ids take 4 bytes each after the 16 fixed ones, so with one top-level object the records
    // start at 20.
    size_t uiAt = 16 + 4 * static_cast<size_t>(GetU32(rkBytes, 12));
    for (std::uint32_t k = 0; k < uiObjects; ++k)
    {
        const size_t uiTypeLength = GetU32(rkBytes, uiAt);
        const std::string kType(rkBytes.begin() + static_cast<long>(uiAt + 4),
                                rkBytes.begin() + static_cast<long>(uiAt + 4 + uiTypeLength));
        const size_t uiLength = GetU32(rkBytes, uiAt + 4 + uiTypeLength);
        // A record is a type length, the type name, a body length and the body. For a 12-letter
        // type at 20, the body length lies at 36 and the body at 40.
        const size_t uiBody = uiAt + 8 + uiTypeLength;
        // The count goes down only on a matching type, as && stops before it otherwise. With iSkip
        // 1 the second match is returned.
        if (kType == rkType && iSkip-- == 0)
        {
            rkBody = RecordBody{uiBody, uiLength};
            return true;
        }
        uiAt = uiBody + uiLength;
    }
    return false;
}

void RegisterTestFactories()
{
    Wm3::RegisterSceneFactories();
    Wm3::RegisterAnimationFactories();
}
