#pragma once

#include <vector>

#include "base/core/String.h"
#include "base/core/TArray.h"
#include "platform/wm3/math/Matrix3.h"
#include "platform/wm3/math/Vector3.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/object/Object.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/object/Stream.h"

// Small streamable classes for the object and stream tests: values of every
// streamed kind, arrays, counted links of a fixed type, links of any type and
// an uncounted back link.

class TestNode : public Wm3::Object
{
public:
    static const Wm3::Rtti TYPE;
    static Wm3::Object* Factory(Wm3::Stream& rkStream);

    TestNode() = default;
    explicit TestNode(const char* acName, int iValue = 0);

    const Wm3::Rtti& GetType() const override;
    void Load(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink) override;
    void Link(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink) override;
    bool Register(Wm3::Stream& rkStream, const Wm3::Object* pkParent = nullptr,
                  const char* acName = nullptr) const override;
    void Save(Wm3::Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

    int m_iValue = 0;
    Wm3::String m_kLabel;
    bool m_bFlag = false;
    double m_dScale = 0.0;
    Wm3::TArray<float> m_kFloats;
    Wm3::TArray<int> m_kInts;
    Wm3::Pointer<TestNode> m_spkNext;
    Wm3::TArray<Wm3::Pointer<Wm3::Object>> m_kChildren;
    TestNode* m_pkOwner = nullptr;

    // Not streamed: when false, Register leaves m_spkNext out of the object
    // list (which Save must refuse).
    bool m_bRegisterNext = true;
};

class TestLeaf : public TestNode
{
public:
    static const Wm3::Rtti TYPE;
    static Wm3::Object* Factory(Wm3::Stream& rkStream);

    TestLeaf() = default;
    explicit TestLeaf(const char* acName, unsigned int uiCode = 0);

    const Wm3::Rtti& GetType() const override;
    void Load(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink) override;
    void Save(Wm3::Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

    unsigned int m_uiCode = 0;
    Wm3::Vector3<float> m_kPosition;
    Wm3::Matrix3<float> m_kOrientation;
};

// A recorded list of events with a read cursor that is not streamed.
class TestTape : public Wm3::Object
{
public:
    static const Wm3::Rtti TYPE;
    static Wm3::Object* Factory(Wm3::Stream& rkStream);

    TestTape() = default;
    explicit TestTape(const char* acName);

    const Wm3::Rtti& GetType() const override;
    void Load(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink) override;
    void Save(Wm3::Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

    // The event at the cursor, which then moves on; -1 past the end.
    int Next();

    Wm3::TArray<int> m_kEvents;
    int m_iCursor = 0;
};

// A type whose factory is never entered in the table.
class TestUnregistered : public Wm3::Object
{
public:
    static const Wm3::Rtti TYPE;
    const Wm3::Rtti& GetType() const override;
};

// Enters the three test factories; harmless to call again.
void RegisterTestFactories();

// Every object reachable from the roots through the test classes' links,
// each once, in depth-first order (the order of their Register walks).
std::vector<Wm3::Object*> ReachableObjects(const std::vector<Wm3::Object*>& rkRoots);

// Clears the links of every object reachable from the roots, so that cycles
// of counted links release their objects.
void BreakLinks(const std::vector<Wm3::Object*>& rkRoots);
