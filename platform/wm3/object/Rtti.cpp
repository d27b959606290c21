/*
 * Answers derived-type checks by following base records until an address matches or none remain.
 */
#include "platform/wm3/object/Rtti.h"

namespace Wm3 {

bool Rtti::IsDerived(const Rtti& rkType) const
{
    for (const Rtti* pkType = this; pkType; pkType = pkType->m_pkBaseType)
    {
        if (pkType == &rkType)
            return true;
    }
    return false;
}

}  // namespace Wm3
