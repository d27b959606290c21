#pragma once

#include "platform/wm3/object/Object.h"

namespace Wm3 {

// The object as a T when its run-time type is T's or derives from it, else
// null (also for null).
template <class T>
T* DynamicCast(Object* pkObject)
{
    return pkObject && pkObject->IsDerived(T::TYPE) ? static_cast<T*>(pkObject) : nullptr;
}

template <class T>
const T* DynamicCast(const Object* pkObject)
{
    return pkObject && pkObject->IsDerived(T::TYPE) ? static_cast<const T*>(pkObject) : nullptr;
}

}  // namespace Wm3
