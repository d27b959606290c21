/*
 * Gives objects their identity, searches, deep copy, controller list and the table of stream
 * factories by type name. The searches and Copy have no traversal of their own: they run the
 * virtual Register walk through a temporary Stream, so a reference that a derived class fails to
 * register is missed by all of them. An object and its controllers refer to each other, and both
 * sides are changed together: the list holds counted pointers, and SetObject tells the controller
 * its owner. Factories must be entered before a save or load needs them.
 */
#include "platform/wm3/object/Object.h"

#include <algorithm>
#include <vector>

#include "base/log/Log.h"
#include "platform/wm3/object/Controller.h"

namespace Wm3 {

const Rtti Object::TYPE("Wm3.Object", nullptr);

// Counting starts at 1, so 0 is no object's id unless the counter wraps.
std::atomic<unsigned int> Object::ms_uiNextID(1);
THashTable<String, Object::FactoryFunction>* Object::ms_pkFactory = nullptr;

Object::Object() : m_uiID(ms_uiNextID++), m_iReferences(0) {}

Object::Object(const Object& rkObject) : m_kName(rkObject.m_kName), m_uiID(ms_uiNextID++), m_iReferences(0) {}

Object& Object::operator=(const Object& rkObject)
{
    m_kName = rkObject.m_kName;
    return *this;
}

Object::~Object()
{
    // The list is emptied before the calls, so a SetObject that reaches back into this object
    // finds nothing to remove. The locals keep the controllers alive until the loop ends.
    std::vector<Pointer<Controller>> kControllers;
    kControllers.swap(m_kControllers);
    for (const Pointer<Controller>& rspkController : kControllers)
    {
        if (rspkController->GetObject() == this)
            rspkController->SetObject(nullptr);
    }
}

const Rtti& Object::GetType() const
{
    return TYPE;
}

void Object::SetName(const String& rkName)
{
    m_kName = rkName;
}

Object* Object::GetObjectByName(const String& rkName)
{
    // The stream serves only as a visited list here: Register fills m_kEntered and no byte is
    // written.
    Stream kWalk;
    Register(kWalk);
    for (const Stream::Entered& rkEntry : kWalk.m_kEntered)
    {
        if (rkEntry.Entry->GetName() == rkName)
            return const_cast<Object*>(rkEntry.Entry);
    }
    return nullptr;
}

void Object::GetAllObjectsByName(const String& rkName, TArray<Object*>& rkObjects)
{
    Stream kWalk;
    Register(kWalk);
    for (const Stream::Entered& rkEntry : kWalk.m_kEntered)
    {
        if (rkEntry.Entry->GetName() == rkName)
            rkObjects.Append(const_cast<Object*>(rkEntry.Entry));
    }
}

Object* Object::GetObjectByID(unsigned int uiID)
{
    Stream kWalk;
    Register(kWalk);
    for (const Stream::Entered& rkEntry : kWalk.m_kEntered)
    {
        if (rkEntry.Entry->GetID() == uiID)
            return const_cast<Object*>(rkEntry.Entry);
    }
    return nullptr;
}

void Object::Load(Stream& rkStream, Stream::Link*)
{
    rkStream.Read(m_kName);
}

void Object::Link(Stream&, Stream::Link*) {}

bool Object::Register(Stream& rkStream, const Object* pkParent, const char* acName) const
{
    return rkStream.RegisterObject(this, pkParent, acName);
}

void Object::Save(Stream& rkStream) const
{
    rkStream.Write(m_kName);
}

std::unique_ptr<StringTree> Object::SaveStrings() const
{
    auto pkTree = std::make_unique<StringTree>(1, 0);
    pkTree->SetString(0, GetTypeAndName());
    return pkTree;
}

int Object::GetMemoryUsed() const
{
    return static_cast<int>(sizeof(Object)) + m_kName.GetLength();
}

int Object::GetDiskUsed() const
{
    return m_kName.GetDiskUsed();
}

String Object::GetTypeAndName() const
{
    return String(GetType().GetName()) + " \"" + m_kName + "\"";
}

Pointer<Object> Object::Copy() const
{
    TArray<unsigned char> kBytes;
    Stream kSave;
    // SaveObjects takes plain pointers. Insert would put this object in a Pointer, whose release
    // deletes an object that nothing else counts, such as one on the stack.
    if (!kSave.SaveObjects(std::vector<const Object*>{this}, kBytes))
        return nullptr;
    Stream kLoad;
    if (!kLoad.Load(kBytes.GetArray(), kBytes.GetQuantity()))
        return nullptr;
    // The returned Pointer counts the object before kLoad is destroyed and gives up its own
    // reference, so the copy outlives the stream.
    return kLoad.GetObjectAt(0);
}

void Object::SetController(Controller* pkController)
{
    if (!pkController || std::find(m_kControllers.begin(), m_kControllers.end(), pkController) != m_kControllers.end())
        return;
    // The list that holds the controller now may be its only reference.
    const Pointer<Controller> spkController(pkController);
    // The old owner lets go first, so the controller does not stay in two lists; it sees
    // SetObject(nullptr) before SetObject(this).
    if (Object* pkOwner = pkController->GetObject())
        pkOwner->RemoveController(pkController);
    m_kControllers.push_back(spkController);
    pkController->SetObject(this);
}

bool Object::RemoveController(Controller* pkController)
{
    const auto kFound = std::find(m_kControllers.begin(), m_kControllers.end(), pkController);
    if (!pkController || kFound == m_kControllers.end())
        return false;
    // The erased entry may be the last reference, and the controller must still exist for the
    // SetObject call below.
    const Pointer<Controller> spkController(pkController);
    m_kControllers.erase(kFound);
    pkController->SetObject(nullptr);
    return true;
}

void Object::RemoveAllControllers()
{
    std::vector<Pointer<Controller>> kControllers;
    kControllers.swap(m_kControllers);
    for (const Pointer<Controller>& rspkController : kControllers)
        rspkController->SetObject(nullptr);
}

Controller* Object::GetController(int i) const
{
    return i >= 0 && i < GetControllerQuantity() ? static_cast<Controller*>(m_kControllers[static_cast<size_t>(i)])
                                                 : nullptr;
}

template <class Call>
bool Object::WalkControllers(Call oCall)
{
    if (m_kControllers.empty())
        return false;
    // The copy keeps every controller of the walk alive, whatever the calls
    // do to the list.
    const std::vector<Pointer<Controller>> kWalk(m_kControllers);
    bool bAnswered = false;
    for (const Pointer<Controller>& rspkController : kWalk)
    {
        // An answer of true does not end the loop, so later controllers are still called.
        if (rspkController->GetObject() == this && oCall(*rspkController))
            bAnswered = true;
    }
    return bAnswered;
}

bool Object::UpdateControllers(double dAppTime)
{
    return WalkControllers([dAppTime](Controller& rkController) { return rkController.Update(dAppTime); });
}

bool Object::RenderUpdateControllers(Camera* pkCamera)
{
    return WalkControllers([pkCamera](Controller& rkController) { return rkController.RenderUpdate(pkCamera); });
}

void Object::DecrementReferences()
{
    // No member may be touched after the delete, so this has to stay the last statement.
    if (--m_iReferences == 0)
        delete this;
}

bool Object::AddFactory(const char* acTypeName, FactoryFunction oFactory)
{
    // Creating the table on demand lets AddFactory run during static initialisation: the pointer
    // is already null before any dynamic initialiser starts.
    if (!ms_pkFactory)
        ms_pkFactory = new THashTable<String, FactoryFunction>(256);
    const String kTypeName(acTypeName);
    // A refused Insert is taken to mean that the name is present, so the result of Find is used
    // without a null check.
    if (ms_pkFactory->Insert(kTypeName, oFactory) || *ms_pkFactory->Find(kTypeName) == oFactory)
        return true;
    LogError("Object stream: the type name \"%s\" has a factory already; the other one is not entered", acTypeName);
    return false;
}

Object::FactoryFunction Object::FindFactory(const String& rkTypeName)
{
    if (!ms_pkFactory)
        return nullptr;
    FactoryFunction* poFactory = ms_pkFactory->Find(rkTypeName);
    return poFactory ? *poFactory : nullptr;
}

}  // namespace Wm3
