#pragma once

#include "base/core/String.h"
#include "base/core/TArray.h"
#include "bx/app/AdStatRecord.h"
#include "bx/app/StatRecord.h"
#include "platform/arbor/config/Profile.h"

namespace Wm3 {
class AdStatistics;
}

#include <string>
#include <vector>

// One player's profile: typed access to its element in the profile file and
// the statistics that wait to be sent to the game server. Every getter reads
// the element (its default when a child element or an attribute is missing
// or unreadable) and every setter writes it, making the child element and
// the attribute when missing; the file changes when the profile file is
// saved.
//
//   <profile name="Spieler1">
//     <player nickname="" password="" registered="0" gender="1" beginner="1"/>
//     <sound global="0.8" engine="0.8" effects="0.8" interface="0.8" music="0.8"/>
//     <keyboard left="80" right="79" ... prev="19"/>
//     <profile start="0"/>
//     <selected track="1" car="1" ghostshow="1" gear="0" ghostprofile="Spieler1"
//               cameramode="0" ghostmode="1" ghostparameter=""/>
//     <trainingraces><trainingrace id="1" racedata="..."/></trainingraces>
//     <stats><stat id="0" TrackId="1" ... crc="..."/></stats>
//     <as_><s id="0" tid="1" ... crc="..."/></as_>
//   </profile>
class BxProfile : public Wm3::Profile
{
public:
    static constexpr double DEFAULT_VOLUME = 0.8;
    // The most race statistics records read from a profile.
    static constexpr int MAX_STAT_RECORDS = 100;

    // Loads the pending statistics (StatCheck.h): the records "stat" with
    // the ids 0, 1, 2 ... up to the first id missing or MAX_STAT_RECORDS, and
    // the records "s" up to the first id missing. A "stat" whose check value
    // fails is removed from the element, and the loaded ones are then
    // numbered again from 0 without gaps (items behind the first missing id
    // stay as they are); an "s" whose check value fails is skipped and stays
    // in the element. The time sums of an "s" are read as ints.
    BxProfile(TiXmlElement* pkElement, const Wm3::String& rkName);
    ~BxProfile() override;

    std::u16string GetNickname() const;
    bool SetNickname(const std::u16string& rkNickname);
    std::u16string GetPassword() const;
    bool SetPassword(const std::u16string& rkPassword);
    bool IsRegistered() const;
    bool SetRegistered(bool bRegistered);
    int GetGender() const;  // 0 male, 1 female
    bool SetGender(int iGender);
    bool IsBeginner() const;
    bool SetBeginner(bool bBeginner);

    // Volumes from 0 to 1.
    double GetGlobalVolume() const;
    bool SetGlobalVolume(double dVolume);
    double GetEngineVolume() const;
    bool SetEngineVolume(double dVolume);
    double GetEffectsVolume() const;
    bool SetEffectsVolume(double dVolume);
    double GetInterfaceVolume() const;
    bool SetInterfaceVolume(double dVolume);
    double GetMusicVolume() const;
    bool SetMusicVolume(double dVolume);

    // Key bindings (KeyCodes.h); a missing one reads as the engine's default,
    // asked on every call.
    int GetKeyLeft() const;
    bool SetKeyLeft(int iKey);
    int GetKeyRight() const;
    bool SetKeyRight(int iKey);
    int GetKeyAccel() const;
    bool SetKeyAccel(int iKey);
    int GetKeyBreak() const;
    bool SetKeyBreak(int iKey);
    int GetKeyJump() const;
    bool SetKeyJump(int iKey);
    int GetKeyGearUp() const;
    bool SetKeyGearUp(int iKey);
    int GetKeyGearDown() const;
    bool SetKeyGearDown(int iKey);
    int GetKeyCamera() const;
    bool SetKeyCamera(int iKey);
    int GetKeyNext() const;
    bool SetKeyNext(int iKey);
    int GetKeyPrev() const;
    bool SetKeyPrev(int iKey);

    // The first row shown in the profile list.
    int GetListStart() const;
    bool SetListStart(int iStart);

    // The last selections.
    int GetSelectedTrack() const;
    bool SetSelectedTrack(int iTrack);
    int GetSelectedCar() const;
    bool SetSelectedCar(int iCar);
    bool GetGhostShow() const;
    bool SetGhostShow(bool bShow);
    int GetSelectedGear() const;
    bool SetSelectedGear(int iGear);
    // Whose training ride is the ghost; the profile's own name by default.
    Wm3::String GetGhostProfile() const;
    bool SetGhostProfile(const char* acProfile);
    int GetCameraMode() const;
    bool SetCameraMode(int iMode);
    int GetGhostMode() const;
    bool SetGhostMode(int iMode);
    std::u16string GetGhostParameter() const;
    bool SetGhostParameter(const std::u16string& rkParameter);

    // All five volumes back to DEFAULT_VOLUME.
    void ResetVolumes();

    // Left, right, accel, break and jump back to the engine's defaults,
    // camera to 'C', next to 'N' and prev to 'V'; gear up and gear down
    // keep their keys.
    void ResetKeys();

    // For a profile made from another: the target gets an empty nickname and
    // password, registered 0 and beginner 1, and the source's volumes, its
    // keys but next and prev, its list start and its selected track, car,
    // gear, ghost show, ghost profile and camera mode. True.
    static bool CopySettings(BxProfile& rkTarget, const BxProfile& rkSource);

    // The best training ride of a track, as ride text. Set makes the
    // elements it needs ("trainingraces" as the profile's last child) and
    // answers whether the text was stored exactly. Get answers false when the
    // track has no ride or an empty one; Remove whether there was one.
    bool SetTrainingRace(int iTrack, const char* acRaceData);
    bool GetTrainingRace(int iTrack, Wm3::String& rkRaceData) const;
    bool RemoveTrainingRace(int iTrack);

    // The pending statistics, in id order.
    const Wm3::TArray<StatRecord>& GetStatRecords() const { return m_kStatRecords; }
    const Wm3::TArray<AdStatRecord>& GetAdStatRecords() const { return m_kAdStatRecords; }

    // Merges one race's statistics: into the record of the same track and
    // tournament (its time, meters, starts, finishes and laps added, with
    // 32-bit wrap-around), else as a new record at the end; the record's
    // item "stat" is written with its id and check value.
    void AddStat(const StatRecord& rkRecord);

    // Takes the first pending record out (its item goes, the others move up
    // one id and get the check values of their new ids); false when there
    // is none.
    bool PopStat(StatRecord& rkRecord);

    // Merges the ad entries the engine saw in a race (bReplay clear) or a
    // replay (set) on track iTrackId, then clears the engine's entries.
    // Entries with a count outside 1 to 1000, a negative time, a first time
    // over 1800 s or a value that is not finite are dropped. An entry adds
    // to the record of the same ad, place and track (a new record when there
    // is none): count and times summed, one more race or replay merge. The
    // section "as_" is then written again from the list.
    void AddAdStatistics(Wm3::AdStatistics& rkStatistics, int iTrackId, bool bReplay);

    // Removes the items "s" with ids 0, 1, 2 ... up to the first missing one
    // and empties the ad list.
    void ClearAdStatistics();

    // The place code of an ad's two position values: the low 16 bits of b
    // shifted up by 15, OR the low 16 bits of a (bit 15 holds both).
    static int AdPositionCode(float fA, float fB);

private:
    int ReadInt(const char* acChild, const char* acAttribute, int iDefault) const;
    double ReadDouble(const char* acChild, const char* acAttribute, double dDefault) const;
    std::u16string ReadWide(const char* acChild, const char* acAttribute) const;
    bool WriteInt(const char* acChild, const char* acAttribute, int iValue);
    bool WriteDouble(const char* acChild, const char* acAttribute, double dValue);
    bool WriteWide(const char* acChild, const char* acAttribute, const std::u16string& rkValue);

    void LoadStatRecords();
    void LoadAdStatRecords();
    // Gives the loaded "stat" items (in list order) the ids 0, 1, 2 ... and
    // the check values of those ids.
    void RenumberStatItems(const std::vector<TiXmlElement*>& rkItems);
    // The item "stat" of list index i written from the record.
    void WriteStatItem(int i);

    Wm3::TArray<StatRecord> m_kStatRecords;
    Wm3::TArray<AdStatRecord> m_kAdStatRecords;
};
