/*
 * Turns the application's XML configuration into typed values. Private finders locate an element
 * by tag and decimal id, and the public readers run its attributes through an AttributeChecker and
 * report success as a bool. The id lists are meant to be walked first, each id then being passed
 * to the matching reader. Nothing is cached, so each call searches the document again, and
 * returned element pointers refer into that document.
 */
#include "bx/app/BxAppConfig.h"

#include "base/log/Log.h"
#include "platform/arbor/xml/AttributeChecker.h"
#include "platform/arbor/xml/XmlTools.h"

using Wm3::AttributeChecker;
using Wm3::String;
using Wm3::TArray;
using Wm3::XmlTools;

// The document is moved into the base class, which owns it from then on. The edition number is not
// checked here; an unknown one shows only when an edition is looked up.
BxAppConfig::BxAppConfig(std::unique_ptr<TiXmlDocument> pkDocument, int iEdition, const String& rkLanguage)
    : AppConfig(std::move(pkDocument)), m_iEdition(iEdition), m_kLanguage(rkLanguage)
{
}

BxAppConfig::~BxAppConfig() = default;

TiXmlElement* BxAppConfig::GetRootChild(const char* acName) const
{
    return XmlTools::GetElement(GetRoot(), acName);
}

// Follows a path of tag and id pairs from the root. A null id means the step is matched by tag
// alone, as for the single "editions" container.
TiXmlElement* BxAppConfig::GetEditionElement() const
{
    const String kId = Wm3::ToString(m_iEdition);
    return XmlTools::GetElement(GetRoot(), {{"editions", nullptr}, {"edition", kId}});
}

TiXmlElement* BxAppConfig::GetTrackElement(int iTrack) const
{
    const String kId = Wm3::ToString(iTrack);
    return XmlTools::GetElement(GetRoot(), {{"tracks", nullptr}, {"track", kId}});
}

TiXmlElement* BxAppConfig::GetEcoSystemElement(int iTrack, const char* acSystem) const
{
    // An empty system id would take the first system; ids are never empty.
    if (!acSystem || !acSystem[0])
        return nullptr;
    return XmlTools::GetElement(GetTrackElement(iTrack), {{"eco", nullptr}, {"system", acSystem}});
}

bool BxAppConfig::GetEdition(String& rkName, bool& rbOnline) const
{
    const TiXmlElement* pkEdition = GetEditionElement();
    if (!pkEdition)
        return false;
    AttributeChecker kChecker(pkEdition);
    // The lookup has already matched the id, so the checker is told to leave it aside instead of
    // reading it.
    kChecker.IgnoreAttribute("id");
    kChecker.GetString("name", rkName, true);
    String kOnlineModes;
    kChecker.GetString("onlinemodes", kOnlineModes, true);
    // A text comparison, not a number: "0" gives false, while "1", "2" and even "00" give true.
    rbOnline = kOnlineModes != "0";
    return !kChecker.CheckForErrors();
}

TArray<int> BxAppConfig::GetEditionIds() const
{
    TArray<int> kIds;
    XmlTools::GetIds(GetRootChild("editions"), "edition", kIds);
    return kIds;
}

TArray<int> BxAppConfig::GetTrackIds() const
{
    TArray<int> kIds;
    XmlTools::GetIds(GetRootChild("tracks"), "track", kIds);
    return kIds;
}

// Reads the track's own attributes first, then its checkpoints. A bad attribute does not stop the
// reading, so the remaining checks still run; the result is false if one of them failed.
bool BxAppConfig::GetTrack(int iTrack, String& rkName, String& rkSkybox, int& riStartPosition,
                           TArray<int>& rkCheckpoints) const
{
    TiXmlElement* pkTrack = GetTrackElement(iTrack);
    if (!pkTrack)
        return false;
    AttributeChecker kChecker(pkTrack);
    kChecker.IgnoreAttribute("id");
    kChecker.GetString("name", rkName, true);
    kChecker.GetString("skybox", rkSkybox, true);
    kChecker.GetInt("startposition", riStartPosition, true);
    bool bResult = !kChecker.CheckForErrors();

    TiXmlElement* pkCheckpoints = XmlTools::GetElement(pkTrack, "checkpoints");
    // Returns before rkCheckpoints is touched, though the name, sky box and start position may
    // already be filled.
    if (!pkCheckpoints)
    {
        Wm3::LogWarning("<track id=\"%d\"> has no checkpoints", iTrack);
        return false;
    }
    TArray<int> kIds;
    XmlTools::GetIds(pkCheckpoints, "checkpoint", kIds);
    // Replaces whatever the caller's list held, so a list can be reused between tracks.
    rkCheckpoints = TArray<int>();
    for (int i = 0; i < kIds.GetQuantity(); ++i)
    {
        const String kId = Wm3::ToString(kIds[i]);
        AttributeChecker kCheckpoint(XmlTools::GetElement(pkCheckpoints, "checkpoint", kId));
        kCheckpoint.IgnoreAttribute("id");
        // Starts at 0 for each checkpoint, so a position that cannot be read does not repeat the
        // previous one.
        int iPosition = 0;
        kCheckpoint.GetInt("position", iPosition, true);
        // Appended even when the check below fails, which keeps one entry per id and the later
        // entries in their places.
        rkCheckpoints.Append(iPosition);
        if (kCheckpoint.CheckForErrors())
            bResult = false;
    }
    return bResult;
}

TArray<int> BxAppConfig::GetAdRectIds() const
{
    TArray<int> kIds;
    XmlTools::GetIds(GetRootChild("adrects"), "adrect", kIds);
    return kIds;
}

bool BxAppConfig::GetAdRect(int iRect, String& rkTexture, float& rfU0, float& rfV0, float& rfU1, float& rfV1) const
{
    const String kId = Wm3::ToString(iRect);
    const TiXmlElement* pkRect = XmlTools::GetElement(GetRoot(), {{"adrects", nullptr}, {"adrect", kId}});
    if (!pkRect)
        return false;
    AttributeChecker kChecker(pkRect);
    String kReadId;
    // Read only to have the checker see it; the value is dropped because the lookup already
    // matched it.
    kChecker.GetString("id", kReadId, true);
    kChecker.GetString("texture", rkTexture, true);
    kChecker.GetFloat("u0", rfU0, true);
    kChecker.GetFloat("v0", rfV0, true);
    kChecker.GetFloat("u1", rfU1, true);
    kChecker.GetFloat("v1", rfV1, true);
    return !kChecker.CheckForErrors();
}

// Searches under the current edition's element, so another edition number gives another list.
// GetAdGroup uses the same starting point, and ids from here fit it.
TArray<int> BxAppConfig::GetAdIds() const
{
    TArray<int> kIds;
    XmlTools::GetIds(XmlTools::GetElement(GetEditionElement(), "ads"), "ad", kIds);
    return kIds;
}

bool BxAppConfig::GetAdGroup(int iAd, int& riGroup) const
{
    const String kId = Wm3::ToString(iAd);
    const TiXmlElement* pkAd = XmlTools::GetElement(GetEditionElement(), {{"ads", nullptr}, {"ad", kId}});
    if (!pkAd)
        return false;
    AttributeChecker kChecker(pkAd);
    kChecker.IgnoreAttribute("id");
    kChecker.GetInt("group", riGroup, true);
    return !kChecker.CheckForErrors();
}

TiXmlElement* BxAppConfig::GetTextureReplacements() const
{
    // The caller gets the element itself, not a copy; it belongs to the document and lasts no
    // longer than that.
    TiXmlElement* pkElement = GetRootChild("texturereplacements");
    if (!pkElement)
        Wm3::LogError("texturereplacements node not found");
    return pkElement;
}

TiXmlElement* BxAppConfig::GetUvReplacements() const
{
    TiXmlElement* pkElement = GetRootChild("uvreplacements");
    if (!pkElement)
        Wm3::LogError("uvreplacements node not found");
    return pkElement;
}

TArray<String> BxAppConfig::GetEcoSystemIds(int iTrack) const
{
    TArray<String> kIds;
    XmlTools::GetIds(XmlTools::GetElement(GetTrackElement(iTrack), "eco"), "system", kIds);
    return kIds;
}

// Fills the outputs one by one while checking, so after false they may mix new and old values. The
// counts, the area and the insert position are read with the NON_NEGATIVE rule; that mincount does
// not exceed maxcount is not checked here.
bool BxAppConfig::GetEcoSystem(int iTrack, const char* acSystem, String& rkType, int& riMinCount,
                               int& riMaxCount, float& rfTmpInstanceArea, String& rkModelFile, String& rkMap,
                               String& rkMapMesh, int& riInsertPosition) const
{
    const TiXmlElement* pkSystem = GetEcoSystemElement(iTrack, acSystem);
    if (!pkSystem)
        return false;
    AttributeChecker kChecker(pkSystem);
    kChecker.IgnoreAttribute("id");
    kChecker.GetString("type", rkType, true);
    kChecker.GetInt("mincount", riMinCount, true, AttributeChecker::NON_NEGATIVE);
    kChecker.GetInt("maxcount", riMaxCount, true, AttributeChecker::NON_NEGATIVE);
    kChecker.GetFloat("tmpinstancearea", rfTmpInstanceArea, true, AttributeChecker::NON_NEGATIVE);
    kChecker.GetString("modelfile", rkModelFile, true);
    kChecker.GetString("map", rkMap, true);
    kChecker.GetString("mapmesh", rkMapMesh, true);
    // Optional, so the caller should set a default beforehand.
    kChecker.GetInt("insert_position", riInsertPosition, false, AttributeChecker::NON_NEGATIVE);
    return !kChecker.CheckForErrors();
}

bool BxAppConfig::GetEcoSystemGroups(int iTrack, const char* acSystem, TArray<TiXmlElement*>& rkGroups) const
{
    TiXmlElement* pkSystem = GetEcoSystemElement(iTrack, acSystem);
    if (!pkSystem)
        return false;
    // Cleared only once the system is found; for an unknown system the caller's list stays as it
    // was.
    rkGroups = TArray<TiXmlElement*>();
    bool bResult = true;
    // Walks child elements only, so comments and text between the groups are passed over.
    for (TiXmlElement* pkChild = pkSystem->FirstChildElement(); pkChild; pkChild = pkChild->NextSiblingElement())
    {
        if (String(pkChild->Value()) == "group")
        {
            rkGroups.Append(pkChild);
        }
        else
        {
            Wm3::LogWarning("<system id=\"%s\"> holds a <%s>, which is not a group", acSystem, pkChild->Value());
            // The groups found so far and those still to come are kept; only the result tells that
            // something else was among them.
            bResult = false;
        }
    }
    return bResult;
}
