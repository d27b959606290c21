/*
 * Streams, prints and measures the record of who rode a ride. The name is held as UTF-16 but
 * written as UTF-8, through one helper that both Save and the size figures use, so the sizes
 * follow the text as it is stored. Load must read name, edition and gender in the order Save
 * writes them, after the base class's part, since the calls name no field.
 */
#include "bx/race/PlayerData.h"

#include <utility>

#include "base/text/TextConversion.h"

const Wm3::Rtti PlayerData::TYPE("Wm3.PlayerData", &Wm3::Object::TYPE);

namespace {

Wm3::String NameAsUtf8(const std::u16string& rkName)
{
    Wm3::String kText;
    Wm3::Utf16ToUtf8(kText, rkName.c_str());
    return kText;
}

}  // namespace

Wm3::Object* PlayerData::Factory(Wm3::Stream& rkStream)
{
    PlayerData* pkObject = new PlayerData;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

PlayerData::PlayerData(std::u16string kName, int iEdition, bool bGender)
    : m_kName(std::move(kName)), m_iEdition(iEdition), m_bGender(bGender)
{
}

const Wm3::Rtti& PlayerData::GetType() const
{
    return TYPE;
}

void PlayerData::Load(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink)
{
    Object::Load(rkStream, pkLink);
    Wm3::String kName;
    rkStream.Read(kName);
    // A character that is not UTF-8 becomes '?', as everywhere text comes in.
    Wm3::Utf8ToUtf16(m_kName, kName);
    rkStream.Read(m_iEdition);
    rkStream.Read(m_bGender);
}

void PlayerData::Save(Wm3::Stream& rkStream) const
{
    Object::Save(rkStream);
    rkStream.Write(NameAsUtf8(m_kName));
    rkStream.Write(m_iEdition);
    rkStream.Write(m_bGender);
}

std::unique_ptr<Wm3::StringTree> PlayerData::SaveStrings() const
{
    auto pkTree = std::make_unique<Wm3::StringTree>(4, 0);
    pkTree->SetString(0, GetTypeAndName());
    Wm3::String kName;
    // The printed tree takes the name as ASCII, so it can lose characters that Save keeps.
    Wm3::Utf16ToAscii(kName, m_kName.c_str());
    pkTree->SetString(1, Wm3::String("name = ") + kName);
    pkTree->SetString(2, Wm3::String("edition = ") + Wm3::ToString(m_iEdition));
    pkTree->SetString(3, Wm3::String("gender = ") + (m_bGender ? "true" : "false"));
    return pkTree;
}

int PlayerData::GetMemoryUsed() const
{
    return Object::GetMemoryUsed() + static_cast<int>(sizeof(PlayerData) - sizeof(Wm3::Object)) +
           NameAsUtf8(m_kName).GetLength();
}

int PlayerData::GetDiskUsed() const
{
    // A name of four ASCII letters adds 9 + 4 = 13; a letter outside ASCII counts once for each of
    // its UTF-8 bytes.
    return Object::GetDiskUsed() + 9 + NameAsUtf8(m_kName).GetLength();
}
