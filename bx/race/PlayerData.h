#pragma once

#include <string>

#include "platform/wm3/object/Object.h"

// Who rode a ride: the nickname, the edition of the game build that rode and
// the rider model (true: female). Streamed as "Wm3.PlayerData" with the name
// as UTF-8 text.
class PlayerData : public Wm3::Object
{
public:
    static const Wm3::Rtti TYPE;
    static Wm3::Object* Factory(Wm3::Stream& rkStream);

    // An empty name, edition 0 and the male model; the creator (or Load)
    // fills the edition in.
    PlayerData() = default;
    PlayerData(std::u16string kName, int iEdition, bool bGender);

    const Wm3::Rtti& GetType() const override;

    void Load(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink) override;
    void Save(Wm3::Stream& rkStream) const override;
    // The type and name, then "name = ", "edition = " and "gender = " lines.
    std::unique_ptr<Wm3::StringTree> SaveStrings() const override;
    int GetMemoryUsed() const override;
    // The base's figure + 9 + the UTF-8 length of the name.
    int GetDiskUsed() const override;

    std::u16string m_kName;
    int m_iEdition = 0;
    bool m_bGender = false;
};
