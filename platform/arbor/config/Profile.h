#pragma once

#include "base/core/String.h"

#include <tinyxml.h>

namespace Wm3 {

// One player profile: its name and its element in the profile file, which
// the profile's own readers and writers work on. The profile file owns the
// element; the profile lives no longer than the file's document.
class Profile
{
public:
    Profile(TiXmlElement* element, const String& name);
    virtual ~Profile();

    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    // The profile's name.
    const String& GetId() const { return m_kName; }
    TiXmlElement* GetElement() const { return m_pkElement; }

private:
    TiXmlElement* m_pkElement;
    String m_kName;
};

}  // namespace Wm3
