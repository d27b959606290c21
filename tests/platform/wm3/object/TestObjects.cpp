/*
 * Implements the streamable test types and the helpers that walk their graphs. Register enters an
 * object and those it links to, then Save writes values and links; on the way back Load reads the
 * values and collects link ids, and Link turns these into pointers once the objects exist. Save,
 * Load, Link and GetDiskUsed depend on the same field order or sizes and must change together.
 * ReachableObjects walks the links without a stream, and BreakLinks builds on it to release
 * cycles.
 */
#include "tests/platform/wm3/object/TestObjects.h"

#include <unordered_set>

using Wm3::Object;
using Wm3::Pointer;
using Wm3::Rtti;
using Wm3::Stream;
using Wm3::String;
using Wm3::TArray;

namespace {

// Sizes an array to exactly iQuantity default elements.
template <class T>
void Resize(TArray<T>& rkArray, int iQuantity)
{
    rkArray.SetMaxQuantity(iQuantity, false);
    // Setting the last element raises the quantity to the full size: for 3 elements, index 2 is
    // set. An empty array must skip this, as the index would be -1.
    if (iQuantity > 0)
        rkArray.SetElement(iQuantity - 1, T());
}

template <class T>
void ReadArray(Stream& rkStream, TArray<T>& rkArray)
{
    int iQuantity = 0;
    rkStream.ReadQuantity(iQuantity, static_cast<int>(sizeof(T)));
    // The elements must exist before the next line, which fills them through a plain pointer.
    Resize(rkArray, iQuantity);
    rkStream.Read(iQuantity, rkArray.GetArray());
}

template <class T>
void WriteArray(Stream& rkStream, const TArray<T>& rkArray)
{
    rkStream.Write(static_cast<unsigned int>(rkArray.GetQuantity()));
    rkStream.Write(rkArray.GetQuantity(), rkArray.GetArray());
}

template <class T>
Object* MakeAndLoad(Stream& rkStream)
{
    T* pkObject = new T;
    // CreateLink supplies the record in which Load gathers the object's link ids, so it has to
    // come before Load. Link later takes the ids from that record.
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

}  // namespace

// These names identify the types in saved records and are the keys for their factories. The second
// argument sets the parent type; since TestLeaf names TestNode there, a cast to TestNode accepts
// leaves too.
const Rtti TestNode::TYPE("Test.Node", &Object::TYPE);
const Rtti TestLeaf::TYPE("Test.Leaf", &TestNode::TYPE);
const Rtti TestTape::TYPE("Test.Tape", &Object::TYPE);
const Rtti TestUnregistered::TYPE("Test.Unregistered", &Object::TYPE);

TestNode::TestNode(const char* acName, int iValue) : m_iValue(iValue)
{
    SetName(acName);
}

const Rtti& TestNode::GetType() const { return TYPE; }
Object* TestNode::Factory(Stream& rkStream) { return MakeAndLoad<TestNode>(rkStream); }

void TestNode::Load(Stream& rkStream, Stream::Link* pkLink)
{
    Object::Load(rkStream, pkLink);
    rkStream.Read(m_iValue);
    rkStream.Read(m_kLabel);
    rkStream.Read(m_bFlag);
    rkStream.Read(m_dScale);
    ReadArray(rkStream, m_kFloats);
    ReadArray(rkStream, m_kInts);
    // Links are read as next, then the children, then the owner. Link must resolve them in just
    // this order.
    rkStream.ReadLink<TestNode>(pkLink);
    int iChildren = 0;
    rkStream.ReadQuantity(iChildren, 4);
    // The slots are made now, holding nulls, because Link takes the number of children from the
    // array's quantity.
    Resize(m_kChildren, iChildren);
    for (int i = 0; i < iChildren; ++i)
        rkStream.ReadLink<Object>(pkLink);
    rkStream.ReadLink<TestNode>(pkLink);
}

void TestNode::Link(Stream& rkStream, Stream::Link* pkLink)
{
    Object::Link(rkStream, pkLink);
    // Each call takes the next id that Load collected. With ids 2, 3, 0, 0, next gets 2, the two
    // children get 3 and null, and the owner gets null; another order would give members the wrong
    // objects.
    rkStream.ResolveLink(pkLink, m_spkNext);
    for (int i = 0; i < m_kChildren.GetQuantity(); ++i)
        rkStream.ResolveLink(pkLink, m_kChildren[i]);
    rkStream.ResolveLink(pkLink, m_pkOwner);
}

bool TestNode::Register(Stream& rkStream, const Object* pkParent, const char* acName) const
{
    // A false result from the base ends the walk here, which keeps cyclic links from recursing
    // forever.
    if (!Object::Register(rkStream, pkParent, acName))
        return false;
    if (m_spkNext && m_bRegisterNext)
        m_spkNext->Register(rkStream, this);
    for (int i = 0; i < m_kChildren.GetQuantity(); ++i)
    {
        if (m_kChildren[i])
            m_kChildren[i]->Register(rkStream, this);
    }
    // The owner is uncounted but still saved as a link, so it must be registered like the others.
    if (m_pkOwner)
        m_pkOwner->Register(rkStream, this);
    return true;
}

void TestNode::Save(Stream& rkStream) const
{
    Object::Save(rkStream);
    rkStream.Write(m_iValue);
    rkStream.Write(m_kLabel);
    rkStream.Write(m_bFlag);
    rkStream.Write(m_dScale);
    WriteArray(rkStream, m_kFloats);
    WriteArray(rkStream, m_kInts);
    rkStream.Write(static_cast<const Object*>(m_spkNext));
    // Null children are counted and written too, so positions in the array survive a round trip.
    rkStream.Write(static_cast<unsigned int>(m_kChildren.GetQuantity()));
    for (int i = 0; i < m_kChildren.GetQuantity(); ++i)
        rkStream.Write(static_cast<const Object*>(m_kChildren[i]));
    rkStream.Write(m_pkOwner);
}

int TestNode::GetMemoryUsed() const
{
    // The sizeof difference adds only what this class puts on top of Object. Arrays count with
    // their capacity, not with the elements in use.
    return Object::GetMemoryUsed() + static_cast<int>(sizeof(TestNode) - sizeof(Object)) + m_kLabel.GetLength() +
           4 * m_kFloats.GetMaxQuantity() + 4 * m_kInts.GetMaxQuantity() +
           static_cast<int>(sizeof(Pointer<Object>)) * m_kChildren.GetMaxQuantity();
}

int TestNode::GetDiskUsed() const
{
    // The terms follow Save field by field. One float, one int and two children make 49 bytes
    // besides the base part and the label: 4 + 1 + 8, then 8, 8, 4, 4 + 8 and 4.
    return Object::GetDiskUsed() + 4 + m_kLabel.GetDiskUsed() + 1 + 8 + 4 + 4 * m_kFloats.GetQuantity() + 4 +
           4 * m_kInts.GetQuantity() + 4 + 4 + 4 * m_kChildren.GetQuantity() + 4;
}

TestLeaf::TestLeaf(const char* acName, unsigned int uiCode) : TestNode(acName), m_uiCode(uiCode) {}

const Rtti& TestLeaf::GetType() const { return TYPE; }
Object* TestLeaf::Factory(Stream& rkStream) { return MakeAndLoad<TestLeaf>(rkStream); }

void TestLeaf::Load(Stream& rkStream, Stream::Link* pkLink)
{
    // The node part comes first. This class adds no links, so the inherited Link and Register are
    // enough.
    TestNode::Load(rkStream, pkLink);
    rkStream.Read(m_uiCode);
    rkStream.Read(m_kPosition);
    rkStream.Read(m_kOrientation);
}

void TestLeaf::Save(Stream& rkStream) const
{
    TestNode::Save(rkStream);
    rkStream.Write(m_uiCode);
    rkStream.Write(m_kPosition);
    rkStream.Write(m_kOrientation);
}

int TestLeaf::GetMemoryUsed() const
{
    return TestNode::GetMemoryUsed() + static_cast<int>(sizeof(TestLeaf) - sizeof(TestNode));
}

// Four bytes for the code, three floats for the position and nine for the orientation.
int TestLeaf::GetDiskUsed() const { return TestNode::GetDiskUsed() + 4 + 12 + 36; }

TestTape::TestTape(const char* acName) { SetName(acName); }

const Rtti& TestTape::GetType() const { return TYPE; }
Object* TestTape::Factory(Stream& rkStream) { return MakeAndLoad<TestTape>(rkStream); }

void TestTape::Load(Stream& rkStream, Stream::Link* pkLink)
{
    Object::Load(rkStream, pkLink);
    ReadArray(rkStream, m_kEvents);
}

void TestTape::Save(Stream& rkStream) const
{
    Object::Save(rkStream);
    WriteArray(rkStream, m_kEvents);
}

int TestTape::GetMemoryUsed() const
{
    return Object::GetMemoryUsed() + static_cast<int>(sizeof(TestTape) - sizeof(Object)) +
           4 * m_kEvents.GetMaxQuantity();
}

int TestTape::GetDiskUsed() const { return Object::GetDiskUsed() + 4 + 4 * m_kEvents.GetQuantity(); }

int TestTape::Next()
{
    // The cursor moves only while events remain, so it stops at the quantity and further calls
    // keep returning -1.
    return m_iCursor < m_kEvents.GetQuantity() ? m_kEvents[m_iCursor++] : -1;
}

const Rtti& TestUnregistered::GetType() const { return TYPE; }

void RegisterTestFactories()
{
    Object::AddFactory(TestNode::TYPE.GetName(), TestNode::Factory);
    Object::AddFactory(TestLeaf::TYPE.GetName(), TestLeaf::Factory);
    Object::AddFactory(TestTape::TYPE.GetName(), TestTape::Factory);
}

namespace {

void Collect(Object* pkObject, std::unordered_set<Object*>& rkSeen, std::vector<Object*>& rkObjects)
{
    // The set refuses an object it already has, which lists each one once and ends the recursion
    // on cycles.
    if (!pkObject || !rkSeen.insert(pkObject).second)
        return;
    rkObjects.push_back(pkObject);
    if (auto* pkNode = Wm3::DynamicCast<TestNode>(pkObject))
    {
        // Same order as TestNode::Register, but m_bRegisterNext is not looked at, so a next node
        // hidden from the stream is still found.
        Collect(pkNode->m_spkNext, rkSeen, rkObjects);
        for (int i = 0; i < pkNode->m_kChildren.GetQuantity(); ++i)
            Collect(pkNode->m_kChildren[i], rkSeen, rkObjects);
        Collect(pkNode->m_pkOwner, rkSeen, rkObjects);
    }
}

}  // namespace

std::vector<Object*> ReachableObjects(const std::vector<Object*>& rkRoots)
{
    std::unordered_set<Object*> kSeen;
    std::vector<Object*> kObjects;
    for (Object* pkRoot : rkRoots)
        Collect(pkRoot, kSeen, kObjects);
    return kObjects;
}

void BreakLinks(const std::vector<Object*>& rkRoots)
{
    const std::vector<Object*> kObjects = ReachableObjects(rkRoots);
    // Clearing a link may drop the last other reference to an object that the loop has yet to
    // visit. These counted pointers keep all of them alive until the loop is done.
    std::vector<Pointer<Object>> kKeep(kObjects.begin(), kObjects.end());
    for (Object* pkObject : kObjects)
    {
        if (auto* pkNode = Wm3::DynamicCast<TestNode>(pkObject))
        {
            pkNode->m_spkNext = nullptr;
            pkNode->m_kChildren.RemoveAll();
            pkNode->m_pkOwner = nullptr;
        }
    }
}
