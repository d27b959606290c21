/*
 * Reads and writes one player's settings and pending statistics in the profile's XML element.
 * Simple settings go straight to attributes through the Read and Write helpers, with a default for
 * whatever is absent. Statistics are also held in memory: the constructor loads them, and later
 * changes update both the list and the XML. A record's index in its list serves as its id in the
 * file and goes into its check value, so whoever moves a record must rewrite both. Saving the
 * document is not done here.
 */
#include "bx/app/BxProfile.h"

#include "base/core/FloatToInt.h"
#include "bx/app/StatCheck.h"
#include "platform/arbor/ads/AdStatistics.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/xml/XmlNumbers.h"
#include "platform/arbor/xml/XmlText.h"
#include "platform/arbor/xml/XmlTools.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

using Wm3::ArkSystem;
using Wm3::String;
using Wm3::XmlTools;

namespace {

// The child elements and attributes of the profile element.
const char* const PLAYER = "player";
const char* const SOUND = "sound";
const char* const KEYBOARD = "keyboard";
// A child of the profile element that is itself called "profile"; here it is used only for the
// list start.
const char* const LIST = "profile";
const char* const SELECTED = "selected";
// The outer element holds one inner element per track, told apart by "id". The statistics pairs
// below are nested the same way.
const char* const TRAINING_RACES = "trainingraces";
const char* const TRAINING_RACE = "trainingrace";
const char* const STATS = "stats";
const char* const STAT = "stat";
const char* const AD_STATS = "as_";
const char* const AD_STAT = "s";

// The default bindings, asked from the engine.
int DefaultKeyLeft() { return ArkSystem::GetKeyCode(0, Wm3::KEY_LEFT); }
// Asked on each call and not stored, so a profile without a saved binding follows whatever the
// engine answers at that moment.
int DefaultKeyRight() { return ArkSystem::GetKeyCode(0, Wm3::KEY_RIGHT); }
int DefaultKeyAccel() { return ArkSystem::GetKeyCode(0, Wm3::KEY_UP); }
int DefaultKeyBreak() { return ArkSystem::GetKeyCode(0, Wm3::KEY_DOWN); }
int DefaultKeyJump() { return ArkSystem::GetKeyCode(0, Wm3::KEY_SPACE); }

// An attribute of a statistics item read as an int (the integer part of a
// decimal fraction too); 0 when missing or unreadable.
int ItemInt(const TiXmlElement* pkItem, const char* acAttribute)
{
    int iValue = 0;
    // Only the integer part counts: "12.75" gives 12. A missing attribute and an unreadable one
    // both give 0, so the caller cannot tell them from a stored 0.
    const char* acText = pkItem->Attribute(acAttribute);
    if (!acText || !Wm3::ParseIntegerPart(acText, iValue))
        return 0;
    return iValue;
}

// Sums of statistics wrap at 32 bits (as the check values do) instead of
// overflowing.
int WrappingSum(int iA, int iB)
{
    // Adding as unsigned avoids signed overflow, which is undefined in C++. For example 2147483647
    // + 1 gives -2147483648.
    return static_cast<int>(static_cast<std::uint32_t>(iA) + static_cast<std::uint32_t>(iB));
}

// The item of that id in the section, made (with the section) when missing.
TiXmlElement* ItemElement(TiXmlElement* pkProfile, const char* acSection, const char* acItem, int iId)
{
    const String kId = Wm3::ToString(iId);
    // An existing item is returned untouched, so its caller overwrites the attributes it cares
    // about and others stay.
    if (TiXmlElement* pkItem = XmlTools::GetElement(pkProfile, {{acSection, nullptr}, {acItem, kId}}))
        return pkItem;
    TiXmlElement* pkSection = XmlTools::GetElement(pkProfile, acSection);
    if (!pkSection)
        pkSection = pkProfile->LinkEndChild(new TiXmlElement(acSection))->ToElement();
    // LinkEndChild hands the new element to the section, which owns and later deletes it.
    TiXmlElement* pkItem = pkSection->LinkEndChild(new TiXmlElement(acItem))->ToElement();
    pkItem->SetAttribute("id", iId);
    return pkItem;
}

void SetDoubleAttribute(TiXmlElement* pkItem, const char* acAttribute, double dValue)
{
    String kText;
    // When the number cannot be formatted the attribute is left as it was, or absent on a new
    // item.
    if (Wm3::FormatShortestDouble(dValue, kText))
        pkItem->SetAttribute(acAttribute, kText);
}

// Decides whether an ad measurement is worth adding. It wants finite numbers, a count from 1 to
// 1000, a Time1 from 0 to 1800 and a Time2 of at least 0.
bool KeepsAdEntry(const Wm3::AdStatistics::Entry& rkEntry)
{
    // A single NaN or infinity would spoil a running sum for good, and the positions are turned
    // into integers later, so these are refused first.
    if (!std::isfinite(rkEntry.Time1) || !std::isfinite(rkEntry.Time2) || !std::isfinite(rkEntry.PositionA) ||
        !std::isfinite(rkEntry.PositionB))
        return false;
    return rkEntry.Count > 0 && rkEntry.Count <= 1000 && rkEntry.Time1 >= 0.0f && rkEntry.Time2 >= 0.0f &&
           rkEntry.Time1 <= 1800.0f;
}

}  // namespace

// The base class takes the element before the records are loaded from it. Loading can already
// change the XML, because statistics that fail their check are removed.
BxProfile::BxProfile(TiXmlElement* pkElement, const String& rkName) : Profile(pkElement, rkName)
{
    LoadStatRecords();
    LoadAdStatRecords();
}

BxProfile::~BxProfile() = default;

int BxProfile::ReadInt(const char* acChild, const char* acAttribute, int iDefault) const
{
    // The default is set beforehand as well as passed along, so the returned value is defined
    // whatever the lookup does.
    int iValue = iDefault;
    XmlTools::GetAttribute(GetElement(), acChild, acAttribute, iValue, iDefault);
    return iValue;
}

double BxProfile::ReadDouble(const char* acChild, const char* acAttribute, double dDefault) const
{
    double dValue = dDefault;
    XmlTools::GetAttribute(GetElement(), acChild, acAttribute, dValue, dDefault);
    return dValue;
}

std::u16string BxProfile::ReadWide(const char* acChild, const char* acAttribute) const
{
    // Has no default parameter: a missing text reads as an empty string.
    std::u16string kValue;
    XmlTools::GetAttribute(GetElement(), acChild, acAttribute, kValue, std::u16string());
    return kValue;
}

// Returns the outcome of the XML write, and the public setters pass it on. A failed write changes
// no cached copy, since plain settings have none.
bool BxProfile::WriteInt(const char* acChild, const char* acAttribute, int iValue)
{
    return XmlTools::SetAttribute(GetElement(), acChild, acAttribute, iValue);
}

bool BxProfile::WriteDouble(const char* acChild, const char* acAttribute, double dValue)
{
    return XmlTools::SetAttribute(GetElement(), acChild, acAttribute, dValue);
}

bool BxProfile::WriteWide(const char* acChild, const char* acAttribute, const std::u16string& rkValue)
{
    return XmlTools::SetAttribute(GetElement(), acChild, acAttribute, rkValue);
}

// --- player ---------------------------------------------------------------

std::u16string BxProfile::GetNickname() const { return ReadWide(PLAYER, "nickname"); }
bool BxProfile::SetNickname(const std::u16string& rkNickname) { return WriteWide(PLAYER, "nickname", rkNickname); }
std::u16string BxProfile::GetPassword() const { return ReadWide(PLAYER, "password"); }
bool BxProfile::SetPassword(const std::u16string& rkPassword) { return WriteWide(PLAYER, "password", rkPassword); }
// Flags are stored as 0 or 1, but any number other than 0 reads as true.
bool BxProfile::IsRegistered() const { return ReadInt(PLAYER, "registered", 0) != 0; }
bool BxProfile::SetRegistered(bool bRegistered) { return WriteInt(PLAYER, "registered", bRegistered ? 1 : 0); }
int BxProfile::GetGender() const { return ReadInt(PLAYER, "gender", 1); }
bool BxProfile::SetGender(int iGender) { return WriteInt(PLAYER, "gender", iGender); }
// A profile that has never stored this counts as a beginner; only a written 0 ends that.
bool BxProfile::IsBeginner() const { return ReadInt(PLAYER, "beginner", 1) != 0; }
bool BxProfile::SetBeginner(bool bBeginner) { return WriteInt(PLAYER, "beginner", bBeginner ? 1 : 0); }

// --- sound ----------------------------------------------------------------

double BxProfile::GetGlobalVolume() const { return ReadDouble(SOUND, "global", DEFAULT_VOLUME); }
bool BxProfile::SetGlobalVolume(double dVolume) { return WriteDouble(SOUND, "global", dVolume); }
double BxProfile::GetEngineVolume() const { return ReadDouble(SOUND, "engine", DEFAULT_VOLUME); }
bool BxProfile::SetEngineVolume(double dVolume) { return WriteDouble(SOUND, "engine", dVolume); }
double BxProfile::GetEffectsVolume() const { return ReadDouble(SOUND, "effects", DEFAULT_VOLUME); }
bool BxProfile::SetEffectsVolume(double dVolume) { return WriteDouble(SOUND, "effects", dVolume); }
double BxProfile::GetInterfaceVolume() const { return ReadDouble(SOUND, "interface", DEFAULT_VOLUME); }
bool BxProfile::SetInterfaceVolume(double dVolume) { return WriteDouble(SOUND, "interface", dVolume); }
double BxProfile::GetMusicVolume() const { return ReadDouble(SOUND, "music", DEFAULT_VOLUME); }
bool BxProfile::SetMusicVolume(double dVolume) { return WriteDouble(SOUND, "music", dVolume); }

// --- keyboard -------------------------------------------------------------

int BxProfile::GetKeyLeft() const { return ReadInt(KEYBOARD, "left", DefaultKeyLeft()); }
bool BxProfile::SetKeyLeft(int iKey) { return WriteInt(KEYBOARD, "left", iKey); }
int BxProfile::GetKeyRight() const { return ReadInt(KEYBOARD, "right", DefaultKeyRight()); }
bool BxProfile::SetKeyRight(int iKey) { return WriteInt(KEYBOARD, "right", iKey); }
int BxProfile::GetKeyAccel() const { return ReadInt(KEYBOARD, "accel", DefaultKeyAccel()); }
bool BxProfile::SetKeyAccel(int iKey) { return WriteInt(KEYBOARD, "accel", iKey); }
int BxProfile::GetKeyBreak() const { return ReadInt(KEYBOARD, "break", DefaultKeyBreak()); }
bool BxProfile::SetKeyBreak(int iKey) { return WriteInt(KEYBOARD, "break", iKey); }
int BxProfile::GetKeyJump() const { return ReadInt(KEYBOARD, "jump", DefaultKeyJump()); }
bool BxProfile::SetKeyJump(int iKey) { return WriteInt(KEYBOARD, "jump", iKey); }
// Letter keys go through GetCharKeyCode, while the arrows and the space bar use the engine's key
// constants.
int BxProfile::GetKeyGearUp() const { return ReadInt(KEYBOARD, "gearup", ArkSystem::GetCharKeyCode('A')); }
bool BxProfile::SetKeyGearUp(int iKey) { return WriteInt(KEYBOARD, "gearup", iKey); }
int BxProfile::GetKeyGearDown() const { return ReadInt(KEYBOARD, "geardown", ArkSystem::GetCharKeyCode('Z')); }
bool BxProfile::SetKeyGearDown(int iKey) { return WriteInt(KEYBOARD, "geardown", iKey); }
int BxProfile::GetKeyCamera() const { return ReadInt(KEYBOARD, "camera", ArkSystem::GetCharKeyCode('C')); }
bool BxProfile::SetKeyCamera(int iKey) { return WriteInt(KEYBOARD, "camera", iKey); }
int BxProfile::GetKeyNext() const { return ReadInt(KEYBOARD, "next", ArkSystem::GetCharKeyCode('N')); }
bool BxProfile::SetKeyNext(int iKey) { return WriteInt(KEYBOARD, "next", iKey); }
int BxProfile::GetKeyPrev() const { return ReadInt(KEYBOARD, "prev", ArkSystem::GetCharKeyCode('P')); }
bool BxProfile::SetKeyPrev(int iKey) { return WriteInt(KEYBOARD, "prev", iKey); }

// --- list and selections --------------------------------------------------

int BxProfile::GetListStart() const { return ReadInt(LIST, "start", 0); }
bool BxProfile::SetListStart(int iStart) { return WriteInt(LIST, "start", iStart); }
// Track and car start at 1 when nothing is stored, while gear and camera mode start at 0.
int BxProfile::GetSelectedTrack() const { return ReadInt(SELECTED, "track", 1); }
bool BxProfile::SetSelectedTrack(int iTrack) { return WriteInt(SELECTED, "track", iTrack); }
int BxProfile::GetSelectedCar() const { return ReadInt(SELECTED, "car", 1); }
bool BxProfile::SetSelectedCar(int iCar) { return WriteInt(SELECTED, "car", iCar); }
bool BxProfile::GetGhostShow() const { return ReadInt(SELECTED, "ghostshow", 1) != 0; }
bool BxProfile::SetGhostShow(bool bShow) { return WriteInt(SELECTED, "ghostshow", bShow ? 1 : 0); }
int BxProfile::GetSelectedGear() const { return ReadInt(SELECTED, "gear", 0); }
bool BxProfile::SetSelectedGear(int iGear) { return WriteInt(SELECTED, "gear", iGear); }
int BxProfile::GetCameraMode() const { return ReadInt(SELECTED, "cameramode", 0); }
bool BxProfile::SetCameraMode(int iMode) { return WriteInt(SELECTED, "cameramode", iMode); }
int BxProfile::GetGhostMode() const { return ReadInt(SELECTED, "ghostmode", 1); }
bool BxProfile::SetGhostMode(int iMode) { return WriteInt(SELECTED, "ghostmode", iMode); }
std::u16string BxProfile::GetGhostParameter() const { return ReadWide(SELECTED, "ghostparameter"); }

bool BxProfile::SetGhostParameter(const std::u16string& rkParameter)
{
    return WriteWide(SELECTED, "ghostparameter", rkParameter);
}

String BxProfile::GetGhostProfile() const
{
    String kProfile;
    // Falls back to this profile's own id, so without a stored choice the ghost is the player's
    // own.
    XmlTools::GetAttribute(GetElement(), SELECTED, "ghostprofile", kProfile, GetId());
    return kProfile;
}

bool BxProfile::SetGhostProfile(const char* acProfile)
{
    return XmlTools::SetAttribute(GetElement(), SELECTED, "ghostprofile", acProfile);
}

// --- resets and copies ----------------------------------------------------

void BxProfile::ResetVolumes()
{
    // Writes the default into each attribute instead of removing it, so the values stand in the
    // file from now on.
    SetGlobalVolume(DEFAULT_VOLUME);
    SetEngineVolume(DEFAULT_VOLUME);
    SetEffectsVolume(DEFAULT_VOLUME);
    SetInterfaceVolume(DEFAULT_VOLUME);
    SetMusicVolume(DEFAULT_VOLUME);
}

void BxProfile::ResetKeys()
{
    SetKeyLeft(DefaultKeyLeft());
    SetKeyRight(DefaultKeyRight());
    SetKeyAccel(DefaultKeyAccel());
    SetKeyBreak(DefaultKeyBreak());
    SetKeyJump(DefaultKeyJump());
    SetKeyCamera(ArkSystem::GetCharKeyCode('C'));
    SetKeyNext(ArkSystem::GetCharKeyCode('N'));
    SetKeyPrev(ArkSystem::GetCharKeyCode('V'));
}

// Copies the preferences but not the identity. Since it goes through the getters, a setting absent
// in the source arrives in the target as an explicit default. The results of the single writes are
// not collected.
bool BxProfile::CopySettings(BxProfile& rkTarget, const BxProfile& rkSource)
{
    // Name, password and registration belong to one player, so the target starts blank,
    // unregistered and as a beginner.
    rkTarget.SetNickname(std::u16string());
    rkTarget.SetPassword(std::u16string());
    rkTarget.SetRegistered(false);
    rkTarget.SetBeginner(true);

    rkTarget.SetGlobalVolume(rkSource.GetGlobalVolume());
    rkTarget.SetEngineVolume(rkSource.GetEngineVolume());
    rkTarget.SetEffectsVolume(rkSource.GetEffectsVolume());
    rkTarget.SetInterfaceVolume(rkSource.GetInterfaceVolume());
    rkTarget.SetMusicVolume(rkSource.GetMusicVolume());

    rkTarget.SetKeyLeft(rkSource.GetKeyLeft());
    rkTarget.SetKeyRight(rkSource.GetKeyRight());
    rkTarget.SetKeyAccel(rkSource.GetKeyAccel());
    rkTarget.SetKeyBreak(rkSource.GetKeyBreak());
    rkTarget.SetKeyJump(rkSource.GetKeyJump());
    rkTarget.SetKeyGearUp(rkSource.GetKeyGearUp());
    rkTarget.SetKeyGearDown(rkSource.GetKeyGearDown());
    rkTarget.SetKeyCamera(rkSource.GetKeyCamera());

    rkTarget.SetListStart(rkSource.GetListStart());
    rkTarget.SetSelectedTrack(rkSource.GetSelectedTrack());
    rkTarget.SetSelectedCar(rkSource.GetSelectedCar());
    rkTarget.SetSelectedGear(rkSource.GetSelectedGear());
    rkTarget.SetGhostShow(rkSource.GetGhostShow());
    // A source without a stored ghost profile gives its own id here, so the target then points at
    // the source's ghost.
    rkTarget.SetGhostProfile(rkSource.GetGhostProfile());
    rkTarget.SetCameraMode(rkSource.GetCameraMode());
    return true;
}

// --- training rides -------------------------------------------------------

bool BxProfile::SetTrainingRace(int iTrack, const char* acRaceData)
{
    // Keeps one ride per track: a second call for the same track replaces the data of the first.
    // Without a profile element nothing is stored.
    TiXmlElement* pkProfile = GetElement();
    if (!pkProfile)
        return false;
    TiXmlElement* pkRaces = XmlTools::GetElement(pkProfile, TRAINING_RACES);
    if (!pkRaces)
        pkRaces = pkProfile->LinkEndChild(new TiXmlElement(TRAINING_RACES))->ToElement();
    const String kId = Wm3::ToString(iTrack);
    TiXmlElement* pkRace = XmlTools::GetElement(pkRaces, TRAINING_RACE, kId);
    if (!pkRace)
    {
        pkRace = pkRaces->LinkEndChild(new TiXmlElement(TRAINING_RACE))->ToElement();
        pkRace->SetAttribute("id", kId);
    }
    String kText;
    // Null data is stored as empty text, which GetTrainingRace reports as no ride. The converted
    // text is written even when the conversion was not exact; the result tells the caller about
    // it.
    const bool bExact = Wm3::NarrowToXmlText(acRaceData ? acRaceData : "", kText);
    pkRace->SetAttribute("racedata", kText);
    return bExact;
}

bool BxProfile::GetTrainingRace(int iTrack, String& rkRaceData) const
{
    // Succeeds only with data in hand. If the track has no entry the output stays untouched; if
    // the entry holds no text, the output is emptied and the result is false.
    const String kId = Wm3::ToString(iTrack);
    const TiXmlElement* pkRace =
        XmlTools::GetElement(GetElement(), {{TRAINING_RACES, nullptr}, {TRAINING_RACE, kId}});
    if (!pkRace)
        return false;
    rkRaceData = String();
    if (const char* acText = pkRace->Attribute("racedata"))
        Wm3::XmlTextToNarrow(acText, rkRaceData);
    return rkRaceData.GetLength() > 0;
}

bool BxProfile::RemoveTrainingRace(int iTrack)
{
    // Addresses the entry by its track id, in the same section that SetTrainingRace fills.
    return XmlTools::RemoveAttribute(GetElement(), TRAINING_RACES, TRAINING_RACE, Wm3::ToString(iTrack));
}

// --- pending statistics ---------------------------------------------------

void BxProfile::LoadStatRecords()
{
    // Takes the ids 0, 1, 2 and so on until one is missing or the limit is reached. kLoaded runs
    // in step with m_kStatRecords, so the same index means the same record in both, which
    // RenumberStatItems relies on.
    std::vector<TiXmlElement*> kLoaded;
    bool bDropped = false;
    for (int iId = 0; iId < MAX_STAT_RECORDS; ++iId)
    {
        const String kId = Wm3::ToString(iId);
        TiXmlElement* pkItem = XmlTools::GetElement(GetElement(), {{STATS, nullptr}, {STAT, kId}});
        // The first gap ends the loading: with ids 0, 1 and 3 only two records come in.
        if (!pkItem)
            break;
        StatRecord kRecord;
        kRecord.TrackId = ItemInt(pkItem, "TrackId");
        kRecord.TournamentId = ItemInt(pkItem, "TournamentId");
        kRecord.Time = ItemInt(pkItem, "Time");
        kRecord.Meters = ItemInt(pkItem, "Meters");
        kRecord.Starts = ItemInt(pkItem, "Starts");
        kRecord.Finishes = ItemInt(pkItem, "Finishes");
        kRecord.Laps = ItemInt(pkItem, "Laps");
        kRecord.Check = ItemInt(pkItem, "crc");
        // The check value is computed from the record and its id, so altered numbers fail, and so
        // does an item moved to another id without a new value.
        if (StatCheckValue(kRecord, iId) == kRecord.Check)
        {
            m_kStatRecords.Append(kRecord);
            kLoaded.push_back(pkItem);
        }
        else
        {
            // RemoveChild deletes the element, so pkItem must not be used afterwards. The loop
            // goes on by id and is not disturbed by the removal.
            pkItem->Parent()->RemoveChild(pkItem);
            bDropped = true;
        }
    }
    // Writers number the records by their place in the list, so the ids in
    // the file must be the places again once one is gone. Only the loaded
    // items are renumbered: items behind a gap stay in the file as they are.
    if (bDropped)
        RenumberStatItems(kLoaded);
}

// Expects the items in the same order as m_kStatRecords. An item only ever moves to a lower or
// equal id, and the lower ones have moved already, so no two loaded items share an id at the end.
void BxProfile::RenumberStatItems(const std::vector<TiXmlElement*>& rkItems)
{
    for (int i = 0; i < static_cast<int>(rkItems.size()); ++i)
    {
        StatRecord& rkRecord = m_kStatRecords[i];
        // Recomputed for the new place, as the old value was made for the old id and would fail at
        // the next load.
        rkRecord.Check = StatCheckValue(rkRecord, i);
        rkItems[static_cast<size_t>(i)]->SetAttribute("id", i);
        rkItems[static_cast<size_t>(i)]->SetAttribute("crc", rkRecord.Check);
    }
}

void BxProfile::LoadAdStatRecords()
{
    // The items by id in one walk (the first item of an id counts, as for
    // XmlTools::GetElement), so that loading takes time in proportion to
    // the items however many there are.
    std::unordered_map<std::string, const TiXmlElement*> kItems;
    const TiXmlElement* pkSection = XmlTools::GetElement(GetElement(), AD_STATS);
    for (const TiXmlElement* pkItem = pkSection ? pkSection->FirstChildElement(AD_STAT) : nullptr; pkItem;
         pkItem = pkItem->NextSiblingElement(AD_STAT))
    {
        if (const char* acId = pkItem->Attribute("id"))
            kItems.emplace(acId, pkItem);
    }
    for (int iId = 0; iId < INT_MAX; ++iId)
    {
        const auto kFound = kItems.find(static_cast<const char*>(Wm3::ToString(iId)));
        // Ids must run on from 0 here too, so the first missing one ends the loading.
        if (kFound == kItems.end())
            break;
        const TiXmlElement* pkItem = kFound->second;
        AdStatRecord kRecord;
        kRecord.tid = ItemInt(pkItem, "tid");
        kRecord.gid = ItemInt(pkItem, "gid");
        kRecord.aid = ItemInt(pkItem, "aid");
        kRecord.ic = ItemInt(pkItem, "ic");
        // The time sums are written with their fractions but read as ints.
        kRecord.tt = ItemInt(pkItem, "tt");
        kRecord.ts = ItemInt(pkItem, "ts");
        kRecord.rs = ItemInt(pkItem, "rs");
        kRecord.gs = ItemInt(pkItem, "gs");
        // A failing item is skipped but stays in the XML, and the loop continues with the next id.
        // The records behind it move up in the list; AddAdStatistics later rebuilds the section
        // from the list, with ids and check values to match.
        if (AdStatCheckValue(kRecord, iId) == ItemInt(pkItem, "crc"))
            m_kAdStatRecords.Append(kRecord);
    }
}

// Brings the XML item of record i in line with memory, creating it if needed. The index must be
// valid. Without a profile element it does nothing, and the record lives in memory only.
void BxProfile::WriteStatItem(int i)
{
    TiXmlElement* pkProfile = GetElement();
    if (!pkProfile)
        return;
    StatRecord& rkRecord = m_kStatRecords[i];
    // Must follow any change to the record and come before the attributes are written, so that the
    // stored value covers the stored numbers.
    rkRecord.Check = StatCheckValue(rkRecord, i);
    TiXmlElement* pkItem = ItemElement(pkProfile, STATS, STAT, i);
    pkItem->SetAttribute("TrackId", rkRecord.TrackId);
    pkItem->SetAttribute("TournamentId", rkRecord.TournamentId);
    pkItem->SetAttribute("Time", rkRecord.Time);
    pkItem->SetAttribute("Meters", rkRecord.Meters);
    pkItem->SetAttribute("Starts", rkRecord.Starts);
    pkItem->SetAttribute("Finishes", rkRecord.Finishes);
    pkItem->SetAttribute("Laps", rkRecord.Laps);
    pkItem->SetAttribute("crc", rkRecord.Check);
}

// Keeps one record per pair of track and tournament. A matching record takes the new amounts on
// top, so two rides of 100 and 250 meters become one record of 350; otherwise the record is
// appended.
void BxProfile::AddStat(const StatRecord& rkRecord)
{
    int iIndex = -1;
    for (int i = 0; i < m_kStatRecords.GetQuantity(); ++i)
    {
        StatRecord& rkKept = m_kStatRecords[i];
        if (rkKept.TrackId == rkRecord.TrackId && rkKept.TournamentId == rkRecord.TournamentId)
        {
            rkKept.Time = WrappingSum(rkKept.Time, rkRecord.Time);
            rkKept.Meters = WrappingSum(rkKept.Meters, rkRecord.Meters);
            rkKept.Starts = WrappingSum(rkKept.Starts, rkRecord.Starts);
            rkKept.Finishes = WrappingSum(rkKept.Finishes, rkRecord.Finishes);
            rkKept.Laps = WrappingSum(rkKept.Laps, rkRecord.Laps);
            iIndex = i;
            break;
        }
    }
    // Append gives the index of the new record, which is also its id in the file.
    if (iIndex < 0)
        iIndex = m_kStatRecords.Append(rkRecord);
    WriteStatItem(iIndex);
}

// Hands out the oldest record and removes it from both list and XML. The rest move down by one, so
// records 0, 1, 2 leave the former 1 and 2 as 0 and 1. False with an empty list, the output then
// untouched.
bool BxProfile::PopStat(StatRecord& rkRecord)
{
    const int iQuantity = m_kStatRecords.GetQuantity();
    if (iQuantity == 0)
        return false;
    rkRecord = m_kStatRecords[0];
    // The item "0" has to go first, because the former item 1 takes over that id in the loop
    // below.
    XmlTools::RemoveAttribute(GetElement(), STATS, STAT, "0");
    Wm3::TArray<StatRecord> kRest;
    for (int i = 1; i < iQuantity; ++i)
    {
        // Runs upwards so that the id i - 1 has just been vacated; downwards, two items would
        // share an id and the lookup could find the wrong one.
        if (TiXmlElement* pkItem = XmlTools::GetElement(GetElement(), {{STATS, nullptr}, {STAT, Wm3::ToString(i)}}))
            pkItem->SetAttribute("id", i - 1);
        kRest.Append(m_kStatRecords[i]);
    }
    m_kStatRecords = std::move(kRest);
    // The moved items get the check values of their new ids, so that a
    // profile saved between two pops still reads back whole.
    for (int i = 0; i < m_kStatRecords.GetQuantity(); ++i)
        WriteStatItem(i);
    return true;
}

// Packs two coordinates into one int so that a position can be compared and stored as a single
// number. With A = 3 and B = 2 the result is (2 << 15) | 3 = 65539.
int BxProfile::AdPositionCode(float fA, float fB)
{
    // Only the low 16 bits of each number are used, so a negative one wraps: -1 becomes 65535.
    // Unsigned types keep the shift well defined.
    const std::uint32_t uiB = static_cast<std::uint16_t>(FloatToInt(fB));
    const std::uint32_t uiA = static_cast<std::uint32_t>(FloatToInt(fA)) & 0xFFFFu;
    return static_cast<int>((uiB << 15) | uiA);
}

// Merges the collected ad measurements into the records of this profile, empties the collector and
// writes the whole section anew. The records in memory are the source; the XML is only their copy.
void BxProfile::AddAdStatistics(Wm3::AdStatistics& rkStatistics, int iTrackId, bool bReplay)
{
    for (const Wm3::AdStatistics::Entry& rkEntry : rkStatistics.GetData())
    {
        if (!KeepsAdEntry(rkEntry))
            continue;
        const int iPosition = AdPositionCode(rkEntry.PositionA, rkEntry.PositionB);
        AdStatRecord* pkRecord = nullptr;
        for (int i = 0; i < m_kAdStatRecords.GetQuantity() && !pkRecord; ++i)
        {
            AdStatRecord& rkKept = m_kAdStatRecords[i];
            // All three values must agree, so the same ad at another position or on another track
            // gets its own record.
            if (rkKept.gid == rkEntry.Id && rkKept.aid == iPosition && rkKept.tid == iTrackId)
                pkRecord = &rkKept;
        }
        if (!pkRecord)
        {
            AdStatRecord kNew;
            kNew.tid = iTrackId;
            kNew.gid = rkEntry.Id;
            kNew.aid = iPosition;
            // The pointer is taken after Append, since growing the array may move its elements. It
            // is not kept beyond this entry.
            pkRecord = &m_kAdStatRecords[m_kAdStatRecords.Append(kNew)];
        }
        pkRecord->ic = WrappingSum(pkRecord->ic, rkEntry.Count);
        pkRecord->tt += rkEntry.Time1;
        pkRecord->ts += rkEntry.Time2;
        // Goes up by one for each accepted entry, whatever its Count; bReplay chooses which of the
        // two counters.
        if (bReplay)
            pkRecord->rs = WrappingSum(pkRecord->rs, 1);
        else
            pkRecord->gs = WrappingSum(pkRecord->gs, 1);
    }
    // Cleared even if there is no profile element to write to, so the same entries are not added
    // twice; the sums remain in memory.
    rkStatistics.ClearData();

    TiXmlElement* pkProfile = GetElement();
    if (!pkProfile)
        return;
    // Removes every section of that name, not just the first. With the old items gone, ItemElement
    // creates each one afresh and no outdated id is left behind.
    while (TiXmlElement* pkSection = XmlTools::GetElement(pkProfile, AD_STATS))
        pkProfile->RemoveChild(pkSection);
    for (int i = 0; i < m_kAdStatRecords.GetQuantity(); ++i)
    {
        const AdStatRecord& rkRecord = m_kAdStatRecords[i];
        TiXmlElement* pkItem = ItemElement(pkProfile, AD_STATS, AD_STAT, i);
        pkItem->SetAttribute("tid", rkRecord.tid);
        pkItem->SetAttribute("gid", rkRecord.gid);
        pkItem->SetAttribute("aid", rkRecord.aid);
        pkItem->SetAttribute("ic", rkRecord.ic);
        // Written as decimal text because the sums carry fractions, unlike the integer attributes
        // around them.
        SetDoubleAttribute(pkItem, "tt", rkRecord.tt);
        SetDoubleAttribute(pkItem, "ts", rkRecord.ts);
        pkItem->SetAttribute("rs", rkRecord.rs);
        pkItem->SetAttribute("gs", rkRecord.gs);
        pkItem->SetAttribute("crc", AdStatCheckValue(rkRecord, i));
    }
}

void BxProfile::ClearAdStatistics()
{
    // Removes the items one id at a time until the next id is missing. The others keep their ids
    // during this, so counting upwards finds them in turn; the emptied section element itself is
    // not removed.
    for (int i = 0; XmlTools::GetElement(GetElement(), {{AD_STATS, nullptr}, {AD_STAT, Wm3::ToString(i)}}); ++i)
        XmlTools::RemoveAttribute(GetElement(), AD_STATS, AD_STAT, Wm3::ToString(i));
    // The list is replaced as well, otherwise the next AddAdStatistics would write the old records
    // back.
    m_kAdStatRecords = Wm3::TArray<AdStatRecord>();
}
