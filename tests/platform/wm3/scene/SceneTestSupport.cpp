/*
 * Supplies the controller and the byte-level helpers that the scene tests share. TestController
 * leaves the decision whether to apply to its base class and records only accepted calls.
 * SaveBytes turns objects into a byte vector, ParseRecords finds the record boundaries in it, and
 * the remaining helpers read or edit it in place. The factories have to be registered before a
 * stream with these types is loaded.
 */
#include "tests/platform/wm3/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include "base/core/TArray.h"
#include "platform/wm3/scene/RegisterSceneFactories.h"

const Wm3::Rtti TestController::TYPE("Test.Controller", &Wm3::Controller::TYPE);

// Makes an empty controller and lets Load fill it, with the link that the stream created for this
// object.
Wm3::Object* TestController::Factory(Wm3::Stream& rkStream)
{
    TestController* pkObject = new TestController;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

TestController::TestController(const char* acName, int iSpeed) : m_iSpeed(iSpeed)
{
    SetName(acName);
}

const Wm3::Rtti& TestController::GetType() const
{
    return TYPE;
}

bool TestController::Update(double dAppTime)
{
    // The base class refuses inactive controllers and repeated times. A refused call leaves the
    // counter, log and action untouched.
    if (!Controller::Update(dAppTime))
        return false;
    ++m_iUpdates;
    if (m_pkLog)
        m_pkLog->push_back(std::string(GetName()) + "@" + std::to_string(static_cast<int>(dAppTime)));
    if (m_oAction)
        m_oAction(dAppTime);
    return true;
}

bool TestController::RenderUpdate(Wm3::Camera* pkCamera)
{
    if (!Controller::RenderUpdate(pkCamera))
        return false;
    ++m_iRenderUpdates;
    return true;
}

void TestController::Load(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink)
{
    // The base part comes first, in the same order as in Save; otherwise the int would be read
    // from the wrong place.
    Controller::Load(rkStream, pkLink);
    rkStream.Read(m_iSpeed);
}

void TestController::Save(Wm3::Stream& rkStream) const
{
    Controller::Save(rkStream);
    rkStream.Write(m_iSpeed);
}

int TestController::GetDiskUsed() const
{
    // The four bytes are m_iSpeed, the only member written by Save. The counters, log and action
    // are not streamed.
    return Controller::GetDiskUsed() + 4;
}

void RegisterSceneTestFactories()
{
    Wm3::RegisterSceneFactories();
    Wm3::Object::AddFactory(TestController::TYPE.GetName(), TestController::Factory);
}

std::vector<unsigned char> SaveBytes(const std::vector<Wm3::Object*>& rkTopLevel)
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

// Reads four bytes, lowest first: 2C 01 00 00 gives 0x12C, or 300. The at() calls throw when the
// range runs past the end.
std::uint32_t GetU32(const std::vector<unsigned char>& rkBytes, size_t uiAt)
{
    std::uint32_t uiValue = 0;
    for (size_t i = 0; i < 4; ++i)
        uiValue |= static_cast<std::uint32_t>(rkBytes.at(uiAt + i)) << (8 * i);
    return uiValue;
}

void SetU32(std::vector<unsigned char>& rkBytes, size_t uiAt, std::uint32_t uiValue)
{
    for (size_t i = 0; i < 4; ++i)
        rkBytes.at(uiAt + i) = static_cast<unsigned char>(uiValue >> (8 * i));
}

// Takes the record count from offset 8 and skips a table of four-byte entries whose count is at
// offset 12; with two entries the records start at 24. A record there with a 10-byte name has its
// length field at 38 and its body at 42, and a length of 100 puts the next record at 142.
std::vector<RecordView> ParseRecords(const std::vector<unsigned char>& rkBytes)
{
    std::vector<RecordView> kRecords;
    const std::uint32_t uiCount = GetU32(rkBytes, 8);
    size_t uiAt = 16 + 4 * static_cast<size_t>(GetU32(rkBytes, 12));
    for (std::uint32_t i = 0; i < uiCount; ++i)
    {
        const std::uint32_t uiNameLength = GetU32(rkBytes, uiAt);
        RecordView kRecord;
        kRecord.Type.assign(reinterpret_cast<const char*>(rkBytes.data()) + uiAt + 4, uiNameLength);
        kRecord.LengthAt = uiAt + 4 + uiNameLength;
        kRecord.Length = GetU32(rkBytes, kRecord.LengthAt);
        kRecord.BodyAt = kRecord.LengthAt + 4;
        uiAt = kRecord.BodyAt + kRecord.Length;
        kRecords.push_back(kRecord);
    }
    return kRecords;
}

// The length field lies before the body, so erasing doesn't move it. The new length is computed
// from the view, which stays unchanged, as do the offsets of later records; parse again before
// removing more.
void RemoveBytes(std::vector<unsigned char>& rkBytes, const RecordView& rkRecord, size_t uiAt, size_t uiCount)
{
    rkBytes.erase(rkBytes.begin() + static_cast<long>(uiAt), rkBytes.begin() + static_cast<long>(uiAt + uiCount));
    SetU32(rkBytes, rkRecord.LengthAt, rkRecord.Length - static_cast<std::uint32_t>(uiCount));
}
