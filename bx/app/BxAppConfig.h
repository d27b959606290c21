#pragma once

#include "base/core/String.h"
#include "base/core/TArray.h"
#include "platform/arbor/config/AppConfig.h"

#include <tinyxml.h>

#include <memory>

// The installation's application configuration, AppConfig.xml, with the
// edition number and language of the command line: one typed reader per
// kind of element. Ids are matched as the decimal text of the number asked
// for ("01" is not 1). Every reader checks the element's attributes and
// answers false when the element is missing or a check failed (its outputs
// may then be partly filled); lists have quantity 0, maximum 1, growth 1.
//
//   <appconfig>
//     <editions>
//       <edition id="1" name="full" onlinemodes="1">
//         <ads><ad id="3" group="2"/></ads>
//       </edition>
//     </editions>
//     <tracks>
//       <track id="1" name="alps" skybox="sky/alps" startposition="0">
//         <checkpoints><checkpoint id="1" position="120"/></checkpoints>
//         <eco>
//           <system id="trees" type="compound" mincount="0" maxcount="40"
//                   tmpinstancearea="2.5" modelfile="veg/tree" map="veg/map"
//                   mapmesh="veg/mesh" insert_position="1"><group/></system>
//         </eco>
//       </track>
//     </tracks>
//     <adrects><adrect id="1" texture="ads/a" u0="0" v0="0" u1="1" v1="1"/></adrects>
//     <texturereplacements/>
//     <uvreplacements/>
//   </appconfig>
class BxAppConfig : public Wm3::AppConfig
{
public:
    BxAppConfig(std::unique_ptr<TiXmlDocument> pkDocument, int iEdition, const Wm3::String& rkLanguage);
    ~BxAppConfig() override;

    // The edition of the edition number: its name, and whether it offers the
    // online menus ("onlinemodes" other than "0"; also when it is missing).
    // Without that edition, false with both outputs untouched.
    bool GetEdition(Wm3::String& rkName, bool& rbOnline) const;

    // The ids of all editions, in file order.
    Wm3::TArray<int> GetEditionIds() const;

    Wm3::TArray<int> GetTrackIds() const;

    // The track's name, sky box, start position and checkpoint positions, in
    // the file order of the checkpoints. A track without "checkpoints" is
    // refused.
    bool GetTrack(int iTrack, Wm3::String& rkName, Wm3::String& rkSkybox, int& riStartPosition,
                  Wm3::TArray<int>& rkCheckpoints) const;

    Wm3::TArray<int> GetAdRectIds() const;
    bool GetAdRect(int iRect, Wm3::String& rkTexture, float& rfU0, float& rfV0, float& rfU1, float& rfV1) const;

    // The ads of the current edition.
    Wm3::TArray<int> GetAdIds() const;
    bool GetAdGroup(int iAd, int& riGroup) const;

    // The replacement tables, handed whole to the engine; null with an error
    // line when missing.
    TiXmlElement* GetTextureReplacements() const;
    TiXmlElement* GetUvReplacements() const;

    Wm3::TArray<Wm3::String> GetEcoSystemIds(int iTrack) const;

    // The vegetation system's settings; "insert_position" is optional and
    // stays as it was when absent.
    bool GetEcoSystem(int iTrack, const char* acSystem, Wm3::String& rkType, int& riMinCount, int& riMaxCount,
                      float& rfTmpInstanceArea, Wm3::String& rkModelFile, Wm3::String& rkMap,
                      Wm3::String& rkMapMesh, int& riInsertPosition) const;

    // The system's "group" children in order; any other child makes the
    // result false, the walk going on.
    bool GetEcoSystemGroups(int iTrack, const char* acSystem, Wm3::TArray<TiXmlElement*>& rkGroups) const;

    Wm3::String GetLanguage() const { return m_kLanguage; }
    int GetEditionNumber() const { return m_iEdition; }

private:
    TiXmlElement* GetEditionElement() const;
    TiXmlElement* GetTrackElement(int iTrack) const;
    TiXmlElement* GetEcoSystemElement(int iTrack, const char* acSystem) const;
    TiXmlElement* GetRootChild(const char* acName) const;

    int m_iEdition;
    Wm3::String m_kLanguage;
};
