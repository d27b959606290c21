#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "base/core/String.h"
#include "base/core/TArray.h"
#include "platform/wm3/math/Matrix3.h"
#include "platform/wm3/math/Vector3.h"
#include "platform/wm3/object/Pointer.h"

namespace Wm3 {

class Object;
class Rtti;

// An object stream: a list of top-level objects saved to, or loaded from, a
// block of bytes (little-endian, 1-byte bools, 4-byte counts, lengths and link
// ids): a header ("BXOS", version, object count, top-level link ids), then one
// record per object (type name, body length, the body its Save writes).
//
// Saving walks the top-level objects' Register operations to number every
// reachable object (link ids 1, 2, ... in walk order; 0 is null) and writes
// one record per object. Loading checks everything it reads before using it:
// every count and length against the bytes left in the record, every type
// name against the factory table, every link against the objects in the
// stream and the type its field expects. A refused stream leaves the stream
// empty, with the reason in GetLastError, and builds no link between objects.
class Stream
{
public:
    // The link record of one object being loaded: the link ids its Load read,
    // each with the type its field expects, handed back in the same order to
    // its Link.
    class Link
    {
        friend class Stream;
        explicit Link(Object* pkObject) : m_pkObject(pkObject), m_iNext(0) {}

        struct Entry
        {
            unsigned int ID;
            const Rtti* Type;
        };

        Object* m_pkObject;
        std::vector<Entry> m_kEntries;
        int m_iNext;
    };

    Stream();
    ~Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // Top-level objects, held by counted references. Insert refuses null and
    // an object inserted already; Remove answers whether it was there.
    bool Insert(Object* pkObject);
    bool Remove(Object* pkObject);
    void RemoveAll();
    int GetObjectCount() const { return static_cast<int>(m_kTopLevel.size()); }
    // Null outside 0 .. GetObjectCount() - 1.
    Object* GetObjectAt(int i) const;

    // Writes the top-level objects and everything they reach into rkBytes.
    // False, with rkBytes unchanged, when an object writes a link to an
    // object its Register walk did not enter or a reached type has no
    // factory (such a stream could not be loaded again).
    bool Save(TArray<unsigned char>& rkBytes);

    // Replaces the stream's objects with those of the iSize bytes at
    // aucBytes, all loaded and linked. False when the bytes are refused.
    bool Load(const unsigned char* aucBytes, int iSize);

    // Every object of the last successful Load, in record order.
    int GetOrderedQuantity() const { return static_cast<int>(m_kOrdered.size()); }
    Object* GetOrderedObject(int i) const;

    // Why the last Save or Load failed; empty after a success.
    const char* GetLastError() const { return m_kError; }

    // --- For Object::Register --------------------------------------------

    // Enters pkObject in the object list of the save (or lookup) under way
    // and answers true, or answers false when it is entered already.
    bool RegisterObject(const Object* pkObject, const Object* pkParent, const char* acName);

    // --- For Object::Save --------------------------------------------------

    void Write(bool bValue);
    void Write(int iValue);
    void Write(unsigned int uiValue);
    void Write(float fValue);
    void Write(double dValue);
    void Write(const String& rkValue);
    // x, y, z; a matrix's nine entries row by row.
    void Write(const Vector3<float>& rkValue);
    void Write(const Matrix3<float>& rkValue);
    // The link id of a registered object, 0 for null.
    void Write(const Object* pkObject);
    // A text is written as a String; this keeps a literal from being taken
    // for a bool.
    void Write(const char* acText) = delete;
    // iQuantity values one after the other (no count).
    void Write(int iQuantity, const int* aiValue);
    void Write(int iQuantity, const unsigned int* auiValue);
    void Write(int iQuantity, const float* afValue);
    void Write(int iQuantity, const double* adValue);

    // --- For factories and Object::Load ------------------------------------

    // The link record for an object a factory has just made; the stream owns
    // it. A factory makes exactly one, for the object it returns.
    Link* CreateLink(Object* pkObject);

    // Each read answers false, and sets the value to zero or empty, when the
    // record has too few bytes left, the value is malformed (a bool other
    // than 0 or 1, a string holding a NUL) or the load has failed already.
    bool Read(bool& rbValue);
    bool Read(int& riValue);
    bool Read(unsigned int& ruiValue);
    bool Read(float& rfValue);
    bool Read(double& rdValue);
    bool Read(String& rkValue);
    bool Read(Vector3<float>& rkValue);
    bool Read(Matrix3<float>& rkValue);
    bool Read(int iQuantity, int* aiValue);
    bool Read(int iQuantity, unsigned int* auiValue);
    bool Read(int iQuantity, float* afValue);
    bool Read(int iQuantity, double* adValue);

    // Reads a 4-byte unsigned count and answers true only when that many
    // elements of at least iElementSize bytes each fit in the bytes left of
    // the record; check before allocating for them.
    bool ReadQuantity(int& riQuantity, int iElementSize);
    // The same test for a count read some other way: 0 <= iQuantity and
    // iQuantity * iElementSize <= bytes left.
    bool CheckQuantity(int iQuantity, int iElementSize);

    // Reads a link id into the link record; the object it names must be of
    // rkType or derived from it (checked once every record is read).
    bool ReadLink(Link* pkLink, const Rtti& rkType);
    template <class T>
    bool ReadLink(Link* pkLink)
    {
        return ReadLink(pkLink, T::TYPE);
    }

    // Refuses the load with a reason (printf format), for a class that finds
    // a value it cannot take. Answers false so that Load can return it.
    bool Fail(const char* acFormat, ...) __attribute__((format(printf, 2, 3)));
    bool HasFailed() const { return m_bFailed; }

    // --- For Object::Link --------------------------------------------------

    // The object of the link record's next id, in the order Load read them,
    // cast to the type the id was read for.
    template <class T>
    void ResolveLink(Link* pkLink, Pointer<T>& rspkObject)
    {
        rspkObject = static_cast<T*>(TakeLink(pkLink, T::TYPE));
    }
    template <class T>
    void ResolveLink(Link* pkLink, T*& rpkObject)
    {
        rpkObject = static_cast<T*>(TakeLink(pkLink, T::TYPE));
    }

private:
    friend class Object;

    // One entry of the object list: the object, the object whose Register
    // entered it (null for a top-level one) and the name it was entered
    // under; parent and name only serve error texts.
    struct Entered
    {
        const Object* Entry;
        const Object* Parent;
        String Name;
    };

    // Saving, shared by Save and Object::Copy.
    bool SaveObjects(const std::vector<const Object*>& rkTopLevel, TArray<unsigned char>& rkBytes);
    bool BuildObjectList(const std::vector<const Object*>& rkTopLevel);
    bool CheckFactories();
    void WriteBytes(const void* pvBytes, size_t uiCount);
    template <class T>
    void WriteValues(int iQuantity, const T* atValue);

    // Loading.
    bool LoadObjects(const unsigned char* aucBytes, int iSize);
    bool LoadRecord(unsigned int uiID);
    bool CheckLinkTypes();
    bool LinkObjects();
    bool ReadBytes(void* pvBytes, int iCount);
    bool FailShort(long long llBytes, int iPosition);
    template <class T>
    bool ReadValues(int iQuantity, T* atValue);
    Object* TakeLink(Link* pkLink, const Rtti& rkType);
    String DescribeEntry(unsigned int uiID) const;

    std::vector<Pointer<Object>> m_kTopLevel;

    // Object list of a save or lookup under way; link id = index + 1.
    std::vector<Entered> m_kEntered;
    std::unordered_map<const Object*, unsigned int> m_kLinkIDs;
    std::vector<unsigned char> m_kBuffer;
    const Object* m_pkSaving;

    // Load state.
    std::vector<Pointer<Object>> m_kOrdered;
    std::vector<std::unique_ptr<Link>> m_kLinks;
    const unsigned char* m_aucInput;
    int m_iInputSize;
    int m_iPosition;
    int m_iLimit;
    unsigned int m_uiObjectCount;

    // Set by the first failure of a save or load; the error keeps its reason.
    bool m_bFailed;

    String m_kError;
};

}  // namespace Wm3
