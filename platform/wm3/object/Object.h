#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "base/core/String.h"
#include "base/core/TArray.h"
#include "base/core/THashTable.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/object/Rtti.h"
#include "platform/wm3/object/Stream.h"
#include "platform/wm3/object/StringTree.h"

namespace Wm3 {

class Camera;
class Controller;

// Base of every streamable, reference-counted object: a name, a run-time
// type, a process-wide unique id, and the stream operations that derived
// classes extend (each override calls its base's first).
//
// Objects may live on the stack or in arrays as long as no Pointer ever holds
// them: the last Pointer released deletes the object.
class Object
{
public:
    static const Rtti TYPE;

    // Builds one object of a registered type from the stream's current
    // record: default-constructs it, makes its link record with
    // Stream::CreateLink and calls its Load.
    using FactoryFunction = Object* (*)(Stream& rkStream);

    virtual ~Object();

    virtual const Rtti& GetType() const;
    bool IsExactly(const Rtti& rkType) const { return GetType().IsExactly(rkType); }
    bool IsDerived(const Rtti& rkType) const { return GetType().IsDerived(rkType); }

    virtual void SetName(const String& rkName);
    const String& GetName() const { return m_kName; }

    // A number no other object of this process has had; copies get new ones.
    unsigned int GetID() const { return m_uiID; }

    // Lookups over the object and everything its Register walk reaches (what
    // a stream of the object would hold), in that walk's depth-first order,
    // each object once even where references form cycles.
    // GetObjectByName answers with the first object of that exact name, or
    // null; GetAllObjectsByName appends every one to rkObjects.
    virtual Object* GetObjectByName(const String& rkName);
    virtual void GetAllObjectsByName(const String& rkName, TArray<Object*>& rkObjects);
    virtual Object* GetObjectByID(unsigned int uiID);

    // Stream operations. Load reads the fields Save writes, in the same order,
    // after the base's; references are read with Stream::ReadLink and set in
    // Link with Stream::ResolveLink, in the order they were read. Register
    // enters the object in the stream's object list and then registers every
    // object it references (parent: this object); it answers false, doing
    // nothing more, when the object was entered already. A null acName
    // registers the object under its own name.
    virtual void Load(Stream& rkStream, Stream::Link* pkLink);
    virtual void Link(Stream& rkStream, Stream::Link* pkLink);
    virtual bool Register(Stream& rkStream, const Object* pkParent = nullptr,
                          const char* acName = nullptr) const;
    virtual void Save(Stream& rkStream) const;

    // Description tree: here one string, GetTypeAndName().
    virtual std::unique_ptr<StringTree> SaveStrings() const;

    // Bytes the object takes in memory (its size plus the name's text) and
    // the bytes its Save writes (here the name: 4 + length). Derived classes
    // add their own to the base's figure.
    virtual int GetMemoryUsed() const;
    virtual int GetDiskUsed() const;

    // The type name and the name in double quotes: Wm3.Object "name".
    String GetTypeAndName() const;

    // Deep copy through a memory stream: everything the Register walk
    // reaches is saved and loaded again, so the copy shares no object with
    // the original, and whatever a class does not stream (read cursors,
    // caches) starts from its default in the copy. Null, with the reason
    // logged, when a reached type has no factory.
    Pointer<Object> Copy() const;

    // The controller list, in the order controllers were set. SetController
    // appends a controller (taking it from the object it belonged to) and
    // calls its SetObject(this); setting null or a controller already in the
    // list does nothing. RemoveController takes it out (the order of the
    // rest is kept), calls its SetObject(nullptr) and answers whether it was
    // there. GetController answers null outside 0 .. quantity - 1. The
    // destructor hands every controller still in the list SetObject(nullptr).
    // Spatials stream their controller lists and register them; other
    // objects keep theirs in memory only.
    void SetController(Controller* pkController);
    bool RemoveController(Controller* pkController);
    void RemoveAllControllers();
    int GetControllerQuantity() const { return static_cast<int>(m_kControllers.size()); }
    Controller* GetController(int i) const;

    // Walk the list in order and call each controller's Update (with
    // dAppTime) or RenderUpdate (with pkCamera). The walk is over the list as
    // it was when the walk began: a controller removed by an earlier one is
    // skipped, one added is first called in the next walk. Answer whether any
    // controller answered true.
    bool UpdateControllers(double dAppTime);
    bool RenderUpdateControllers(Camera* pkCamera);

    // Reference counting for Pointer.
    void IncrementReferences() { ++m_iReferences; }
    void DecrementReferences();
    int GetReferences() const { return m_iReferences; }

    // The stream factory table (created with 256 buckets on first use).
    // AddFactory enters a type name once: entering it again with the same
    // factory is harmless and answers true; with another factory it keeps
    // the first, logs the clash and answers false.
    static bool AddFactory(const char* acTypeName, FactoryFunction oFactory);
    static FactoryFunction FindFactory(const String& rkTypeName);

protected:
    Object();
    // A copy-constructed object has the other's name, a new id, no
    // references and no controllers; assignment copies the name only.
    Object(const Object& rkObject);
    Object& operator=(const Object& rkObject);

private:
    template <class Call>
    bool WalkControllers(Call oCall);

    String m_kName;
    unsigned int m_uiID;
    int m_iReferences;
    std::vector<Pointer<Controller>> m_kControllers;

    // Objects are made on loading threads too.
    static std::atomic<unsigned int> ms_uiNextID;
    static THashTable<String, FactoryFunction>* ms_pkFactory;
};

}  // namespace Wm3
