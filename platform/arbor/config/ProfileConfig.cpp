/*
 * Keeps the player profiles in step across three places: the XML document, a list that owns the
 * profile objects in file order, and an index from name to object. Init fills the list and index
 * from the document, and AddProfile and RemoveProfile change all three. Changes reach the disk
 * only through Save.
 */
#include "platform/arbor/config/ProfileConfig.h"

#include "base/log/Log.h"
#include "platform/arbor/xml/XmlDocumentIO.h"
#include "platform/arbor/xml/XmlText.h"

#include <new>

namespace Wm3 {

namespace {

const char* const ROOT_NAME = "profileconfig";
const char* const PROFILE_NAME = "profile";

}  // namespace

ProfileConfig::ProfileConfig() : m_pkRoot(nullptr)
{
}

ProfileConfig::~ProfileConfig() = default;

bool ProfileConfig::Init(std::unique_ptr<TiXmlDocument> document)
{
    // The old profiles point at elements of the old document, so they go before it is replaced. A
    // null document leaves everything empty.
    m_kProfiles.clear();
    m_kByName.clear();
    m_pkRoot = nullptr;
    m_kActive = String();
    m_pkDocument = std::move(document);
    if (!m_pkDocument)
        return false;

    m_pkRoot = m_pkDocument->RootElement();
    // An empty document gets a root here, so that AddProfile has a place to put its elements.
    if (!m_pkRoot)
        m_pkRoot = static_cast<TiXmlElement*>(m_pkDocument->LinkEndChild(new TiXmlElement(ROOT_NAME)));
    if (const char* active = m_pkRoot->Attribute("active"))
        XmlTextToNarrow(active, m_kActive);

    for (TiXmlElement* element = m_pkRoot->FirstChildElement(PROFILE_NAME); element;
         element = element->NextSiblingElement(PROFILE_NAME))
    {
        String name;
        const char* text = element->Attribute("name");
        if (text)
            XmlTextToNarrow(text, name);
        // The first profile of a name wins. A skipped element stays in the document and is
        // therefore written again by Save.
        if (name.GetLength() == 0 || GetProfile(name))
        {
            LogWarning("%s: a profile named \"%s\" is not used (no name, or a name used before)",
                       m_pkDocument->Value(), static_cast<const char*>(name));
            continue;
        }
        if (Profile* profile = LoadProfile(element, name))
            Keep(profile);
        else
            LogError("%s: the profile \"%s\" could not be made", m_pkDocument->Value(), static_cast<const char*>(name));
    }
    return true;
}

bool ProfileConfig::Save()
{
    if (!m_pkDocument)
    {
        LogError("the profile configuration was not loaded, so it is not saved");
        return false;
    }
    return SaveWritableXmlDocument(*m_pkDocument);
}

Profile* ProfileConfig::GetProfile(int index) const
{
    if (index < 0 || index >= GetProfiles())
        return nullptr;
    return m_kProfiles[static_cast<size_t>(index)].get();
}

Profile* ProfileConfig::GetProfile(const char* name) const
{
    if (!name)
        return nullptr;
    const auto found = m_kByName.find(name);
    return found == m_kByName.end() ? nullptr : found->second;
}

Profile* ProfileConfig::AddProfile(const char* name)
{
    const String profileName(name);
    if (!m_pkRoot || profileName.GetLength() == 0 || GetProfile(profileName))
    {
        LogWarning("a profile named \"%s\" cannot be added", static_cast<const char*>(profileName));
        return nullptr;
    }
    String text;
    NarrowToXmlText(profileName, text);
    // The document owns the element once it is linked, so the failure branch below removes it from
    // the root, which also deletes it, and no entry without a profile is left.
    auto* element = static_cast<TiXmlElement*>(m_pkRoot->LinkEndChild(new TiXmlElement(PROFILE_NAME)));
    element->SetAttribute("name", text);
    Profile* profile = CreateProfile(element, profileName);
    if (!profile)
    {
        m_pkRoot->RemoveChild(element);
        LogError("the profile \"%s\" could not be made", static_cast<const char*>(profileName));
        return nullptr;
    }
    Keep(profile);
    return profile;
}

bool ProfileConfig::RemoveProfile(const char* name)
{
    const int index = FindIndex(name);
    if (index < 0)
        return false;
    // The element is fetched first because erasing the list entry destroys the profile; the
    // element itself goes last, so the profile never outlives it.
    TiXmlElement* element = m_kProfiles[static_cast<size_t>(index)]->GetElement();
    m_kByName.erase(name);
    m_kProfiles.erase(m_kProfiles.begin() + index);
    m_pkRoot->RemoveChild(element);
    return true;
}

int ProfileConfig::GetProfiles() const
{
    return static_cast<int>(m_kProfiles.size());
}

void ProfileConfig::SetActive(const char* name)
{
    // The name is not checked against the profiles, and it is kept even when there is no document
    // to write it to.
    m_kActive = String(name);
    if (!m_pkRoot)
        return;
    String text;
    NarrowToXmlText(m_kActive, text);
    m_pkRoot->SetAttribute("active", text);
}

Profile* ProfileConfig::LoadProfile(TiXmlElement* element, const String& name)
{
    return CreateProfile(element, name);
}

Profile* ProfileConfig::CreateProfile(TiXmlElement* element, const String& name)
{
    // Running out of memory gives null instead of an exception, which Init and AddProfile both
    // test for.
    return new (std::nothrow) Profile(element, name);
}

int ProfileConfig::FindIndex(const char* name) const
{
    const Profile* profile = GetProfile(name);
    // An unknown name gives a null profile, which ends the loop at once and leads to -1.
    for (size_t i = 0; profile && i < m_kProfiles.size(); ++i)
    {
        if (m_kProfiles[i].get() == profile)
            return static_cast<int>(i);
    }
    return -1;
}

// Takes ownership of the profile; the index holds only a plain pointer. The name must be new,
// because emplace would leave an existing index entry as it is.
void ProfileConfig::Keep(Profile* profile)
{
    m_kProfiles.emplace_back(profile);
    m_kByName.emplace(static_cast<const char*>(profile->GetId()), profile);
}

}  // namespace Wm3
