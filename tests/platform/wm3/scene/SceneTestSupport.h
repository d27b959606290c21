#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/wm3/object/Controller.h"
#include "platform/wm3/object/Stream.h"

// A controller for the scene tests: counts its calls, appends
// "<name>@<time>" to a shared log when it applies, runs an optional action
// then, and streams one int of its own.
class TestController : public Wm3::Controller
{
public:
    static const Wm3::Rtti TYPE;
    static Wm3::Object* Factory(Wm3::Stream& rkStream);

    explicit TestController(const char* acName = "", int iSpeed = 0);

    const Wm3::Rtti& GetType() const override;
    bool Update(double dAppTime) override;
    bool RenderUpdate(Wm3::Camera* pkCamera) override;

    void Load(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink) override;
    void Save(Wm3::Stream& rkStream) const override;
    int GetDiskUsed() const override;

    int m_iSpeed;
    int m_iUpdates = 0;
    int m_iRenderUpdates = 0;
    std::vector<std::string>* m_pkLog = nullptr;
    std::function<void(double)> m_oAction;
};

// Enters the scene library's factories and the test controller's.
void RegisterSceneTestFactories();

// The stream of the top-level objects, or empty (with a test failure) when
// saving fails.
std::vector<unsigned char> SaveBytes(const std::vector<Wm3::Object*>& rkTopLevel);

// One record of a saved stream: its type name and where its length field
// and body lie.
struct RecordView
{
    std::string Type;
    size_t LengthAt;
    size_t BodyAt;
    std::uint32_t Length;
};

// The records of a well-formed stream, in order (record k has link id k + 1).
std::vector<RecordView> ParseRecords(const std::vector<unsigned char>& rkBytes);

std::uint32_t GetU32(const std::vector<unsigned char>& rkBytes, size_t uiAt);
void SetU32(std::vector<unsigned char>& rkBytes, size_t uiAt, std::uint32_t uiValue);
// Removes uiCount bytes at uiAt, which lie in the body of the record, and
// shortens the record's length to match.
void RemoveBytes(std::vector<unsigned char>& rkBytes, const RecordView& rkRecord, size_t uiAt, size_t uiCount);
