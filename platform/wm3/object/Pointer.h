#pragma once

#include <type_traits>
#include <utility>

namespace Wm3 {

// Counted reference to an object that keeps its own reference count
// (IncrementReferences and DecrementReferences; the object deletes itself when
// the count drops to zero). Null is allowed. Assigning the object already held
// changes nothing; assigning null releases the held object. Not thread-safe.
template <class T>
class Pointer
{
public:
    Pointer(T* pkObject = nullptr) : m_pkObject(pkObject)
    {
        if (m_pkObject)
            m_pkObject->IncrementReferences();
    }

    Pointer(const Pointer& rkPointer) : Pointer(rkPointer.m_pkObject) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Pointer(const Pointer<U>& rkPointer) : Pointer(static_cast<U*>(rkPointer))
    {
    }

    Pointer(Pointer&& rkPointer) noexcept : m_pkObject(std::exchange(rkPointer.m_pkObject, nullptr)) {}

    ~Pointer()
    {
        if (m_pkObject)
            m_pkObject->DecrementReferences();
    }

    // The new object is counted before the old one is released, so assigning
    // an object that only the old one keeps alive is safe.
    Pointer& operator=(T* pkObject)
    {
        if (pkObject != m_pkObject)
        {
            if (pkObject)
                pkObject->IncrementReferences();
            T* pkOld = std::exchange(m_pkObject, pkObject);
            if (pkOld)
                pkOld->DecrementReferences();
        }
        return *this;
    }

    Pointer& operator=(const Pointer& rkPointer) { return *this = rkPointer.m_pkObject; }

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Pointer& operator=(const Pointer<U>& rkPointer)
    {
        return *this = static_cast<U*>(rkPointer);
    }

    Pointer& operator=(Pointer&& rkPointer) noexcept
    {
        if (this != &rkPointer)
        {
            T* pkOld = std::exchange(m_pkObject, std::exchange(rkPointer.m_pkObject, nullptr));
            if (pkOld)
                pkOld->DecrementReferences();
        }
        return *this;
    }

    operator T*() const { return m_pkObject; }
    T& operator*() const { return *m_pkObject; }
    T* operator->() const { return m_pkObject; }

private:
    T* m_pkObject;
};

}  // namespace Wm3
