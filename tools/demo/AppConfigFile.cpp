/*
 * Builds an XML document in memory from the track summaries and some fixed values, and returns it
 * as text. MakeAppConfig creates the root and fills its sections from top to bottom, in the order
 * they appear in the output. Elements are put into the tree first and given their attributes and
 * children afterwards, through the pointer AddElement returns. The tree belongs to the document on
 * the stack, so these pointers are valid only inside MakeAppConfig and are not deleted by hand.
 */
#include "tools/demo/AppConfigFile.h"

#include <tinyxml.h>

#include "tools/demo/XmlText.h"

namespace {

struct Edition
{
    int m_iId;
    const char* m_acName;
    const char* m_acOnlineModes;
    // Ids of the ads shown in this edition; each becomes an "ad" element whose id and group are
    // the same number.
    std::vector<int> m_kAds;
};

// InsertEndChild stores a copy of the temporary element and returns that copy. Attributes have to
// be set on the returned pointer; set on the temporary, they would be lost.
TiXmlElement* AddElement(TiXmlNode& rkParent, const char* acName)
{
    return rkParent.InsertEndChild(TiXmlElement(acName))->ToElement();
}

TiXmlElement* AddElement(TiXmlNode& rkParent, const char* acName, int iId)
{
    TiXmlElement* pkElement = AddElement(rkParent, acName);
    pkElement->SetAttribute("id", iId);
    return pkElement;
}

// One eco system of the track's "eco" element.
void AddEcoSystem(TiXmlElement& rkEco, const TrackSummary& rkSummary, const char* acId, const char* acType,
                  int iMinimum, int iMaximum, const char* acArea, int iInsertPosition)
{
    TiXmlElement* pkSystem = AddElement(rkEco, "system");
    pkSystem->SetAttribute("id", acId);
    pkSystem->SetAttribute("type", acType);
    pkSystem->SetAttribute("mincount", iMinimum);
    pkSystem->SetAttribute("maxcount", iMaximum);
    pkSystem->SetAttribute("tmpinstancearea", acArea);
    // The id names both files: "shrubs" on a track named "a" gives "scene/eco_shrubs" and
    // "textures/a/eco_shrubs.png".
    pkSystem->SetAttribute("modelfile", (std::string("scene/eco_") + acId).c_str());
    pkSystem->SetAttribute("map", ("textures/" + rkSummary.m_kName + "/eco_" + acId + ".png").c_str());
    pkSystem->SetAttribute("mapmesh", "terrainmap_shape");
    pkSystem->SetAttribute("insert_position", iInsertPosition);
    TiXmlElement* pkGroup = AddElement(*pkSystem, "group");
    pkGroup->SetAttribute("minscale", "0.8");
    pkGroup->SetAttribute("maxscale", "1.4");
}

// Shrubs (compounds) and trees (billboards) away from the track.
void AddEcoSystems(TiXmlElement& rkTrack, const TrackSummary& rkSummary)
{
    TiXmlElement* pkEco = AddElement(rkTrack, "eco");
    AddEcoSystem(*pkEco, rkSummary, "shrubs", "compounds", 20, 60, "4.0", 1);
    AddEcoSystem(*pkEco, rkSummary, "trees", "billboards", 30, 90, "20.0", 1);
}

}  // namespace

std::vector<int> GetDemoAdIds()
{
    // The editions in MakeAppConfig list their ads separately, so a change of ids here has to be
    // made there too.
    return {1, 2};
}

std::string MakeAppConfig(const std::vector<TrackSummary>& rkTracks)
{
    TiXmlDocument kDocument;
    // The declaration goes in before the root, because XML allows it only at the very start.
    kDocument.InsertEndChild(TiXmlDeclaration("1.0", "UTF-8", ""));
    TiXmlElement* pkRoot = AddElement(kDocument, "appconfig");

    TiXmlElement* pkEditions = AddElement(*pkRoot, "editions");
    for (const Edition& rkEdition : {Edition{1, "full", "1", {1, 2}}, Edition{2, "demo", "0", {1}}})
    {
        TiXmlElement* pkEdition = AddElement(*pkEditions, "edition", rkEdition.m_iId);
        pkEdition->SetAttribute("name", rkEdition.m_acName);
        pkEdition->SetAttribute("onlinemodes", rkEdition.m_acOnlineModes);
        TiXmlElement* pkAds = AddElement(*pkEdition, "ads");
        for (int iAd : rkEdition.m_kAds)
            AddElement(*pkAds, "ad", iAd)->SetAttribute("group", iAd);
    }

    TiXmlElement* pkTracks = AddElement(*pkRoot, "tracks");
    for (const TrackSummary& rkTrack : rkTracks)
    {
        TiXmlElement* pkTrack = AddElement(*pkTracks, "track", rkTrack.m_iId);
        pkTrack->SetAttribute("name", rkTrack.m_kName.c_str());
        pkTrack->SetAttribute("skybox", rkTrack.m_kSkybox.c_str());
        pkTrack->SetAttribute("startposition", rkTrack.m_iStartPosition);
        TiXmlElement* pkCheckpoints = AddElement(*pkTrack, "checkpoints");
        // Checkpoint ids count from 1 in list order: the first position, k = 0, gets id 1. A track
        // without checkpoints keeps an empty "checkpoints" element.
        for (size_t k = 0; k < rkTrack.m_kCheckpoints.size(); ++k)
            AddElement(*pkCheckpoints, "checkpoint", static_cast<int>(k) + 1)->SetAttribute("position", rkTrack.m_kCheckpoints[k]);
        AddEcoSystems(*pkTrack, rkTrack);
    }

    TiXmlElement* pkRects = AddElement(*pkRoot, "adrects");
    for (int iAd : GetDemoAdIds())
    {
        TiXmlElement* pkRect = AddElement(*pkRects, "adrect", iAd);
        pkRect->SetAttribute("texture", ("textures/ads/ad" + std::to_string(iAd) + ".png").c_str());
        // Both corners together span 0 to 1, so each ad shows its whole texture.
        for (const char* acCorner : {"u0", "v0"})
            pkRect->SetAttribute(acCorner, "0");
        for (const char* acCorner : {"u1", "v1"})
            pkRect->SetAttribute(acCorner, "1");
    }
    // The splash pictures are found by key only through the replacements.
    TiXmlElement* pkReplacements = AddElement(*pkRoot, "texturereplacements");
    for (const char* acSplash : {"splash1", "splash2"})
    {
        TiXmlElement* pkTexture = AddElement(*pkReplacements, "texture");
        pkTexture->SetAttribute("key", acSplash);
        pkTexture->SetAttribute("file", (std::string("gui/") + acSplash + ".jpg").c_str());
    }
    AddElement(*pkRoot, "uvreplacements");
    return PrintXml(kDocument);
}
