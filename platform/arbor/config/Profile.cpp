/*
 * Ties a name to an XML element it does not own.
 */
#include "platform/arbor/config/Profile.h"

namespace Wm3 {

Profile::Profile(TiXmlElement* element, const String& name) : m_pkElement(element), m_kName(name)
{
}

Profile::~Profile() = default;

}  // namespace Wm3
