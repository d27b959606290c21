#pragma once

#include "base/core/String.h"
#include "platform/arbor/config/Profile.h"

#include <tinyxml.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Wm3 {

// The profile file: a list of named profiles and the name of the active one.
//
//   <profileconfig active="Spieler1">
//     <profile name="Spieler1"> ...the profile's own elements... </profile>
//   </profileconfig>
//
// Profiles keep the file's order. Names are compared exactly. A derived
// class makes its own kind of profile through the two creation operations.
class ProfileConfig
{
public:
    ProfileConfig();
    virtual ~ProfileConfig();

    ProfileConfig(const ProfileConfig&) = delete;
    ProfileConfig& operator=(const ProfileConfig&) = delete;

    // Takes a writable document (XmlDocumentIO.h) and makes a profile for
    // each <profile> element with a name not seen before; elements without a
    // name or with a repeated one stay in the file unused, with a warning. A
    // document without a root gets <profileconfig>. False for a null
    // document.
    virtual bool Init(std::unique_ptr<TiXmlDocument> document);

    // Writes the document back to its file, atomically and readable by its
    // owner only. False, with a log line, on failure or before Init.
    virtual bool Save();

    // Null when there is no such profile. A lookup by name costs the same
    // however many profiles there are.
    virtual Profile* GetProfile(int index) const;
    virtual Profile* GetProfile(const char* name) const;

    // Appends <profile name="..."> and its profile. Null, with a warning, for
    // an empty name, a name already used, or before Init.
    virtual Profile* AddProfile(const char* name);

    // Removes the profile and its element; false when there is none. The
    // active name is kept as it is.
    virtual bool RemoveProfile(const char* name);

    // The number of profiles.
    virtual int GetProfiles() const;

    // The active profile's name, stored as given (it need not name a
    // profile) and saved with the file.
    void SetActive(const char* name);
    const String& GetActive() const { return m_kActive; }

protected:
    // Make the profile object for an element of the file (at Init) and for a
    // new element (at AddProfile); the base's LoadProfile calls
    // CreateProfile. Null when it cannot be made; the element then has no
    // profile (at Init) or is removed again (at AddProfile).
    virtual Profile* LoadProfile(TiXmlElement* element, const String& name);
    virtual Profile* CreateProfile(TiXmlElement* element, const String& name);

private:
    // The index of the named profile in the file's order, or -1.
    int FindIndex(const char* name) const;
    // Appends the profile to the list and to the names.
    void Keep(Profile* profile);

    std::unique_ptr<TiXmlDocument> m_pkDocument;
    TiXmlElement* m_pkRoot;
    std::vector<std::unique_ptr<Profile>> m_kProfiles;
    std::unordered_map<std::string, Profile*> m_kByName;
    String m_kActive;
};

}  // namespace Wm3
