#pragma once

#include "bx/physics/collision/Material.h"

namespace Collision {
class PolySoup;
}

// A surface material of the game: grip, rolling drag, whether wheels may
// drive on it and the rolling sound it makes. The game knows five, held in
// one table (GetTable) that lives until the program ends.
class PhysMaterial : public Collision::Material
{
public:
    static const Wm3::Rtti TYPE;

    // The number of materials in the table.
    static constexpr int TABLE_QUANTITY = 5;

    PhysMaterial(const char* acName, float fA, float fB, float fRollingDrag, float fGrip, unsigned char ucDrivable,
                 unsigned char ucFlagF, int iGroundSoundKind, unsigned char ucFlagA, unsigned char ucFlagB);
    ~PhysMaterial() override;

    const Wm3::Rtti& GetType() const override;

    unsigned char GetFlagA() const { return m_ucFlagA; }
    unsigned char GetFlagB() const { return m_ucFlagB; }
    float GetA() const { return m_fA; }
    float GetB() const { return m_fB; }
    // c: a wheel on the surface is dragged with c |v|^2 against its velocity.
    float GetRollingDrag() const { return m_fRollingDrag; }
    // d: scales the lateral grip limit of a tyre.
    float GetGrip() const { return m_fGrip; }
    // 0 for a surface that makes a bike fall when a wheel touches it.
    unsigned char GetDrivable() const { return m_ucDrivable; }
    unsigned char GetFlagF() const { return m_ucFlagF; }
    // The rolling sound of a wheel on the surface; -1 for none.
    int GetGroundSoundKind() const { return m_iGroundSoundKind; }

    // The five built-in materials, in table order: "physStreet",
    // "physOffroad", "physTrack", "physWall", "physWood". Made on the first
    // call and kept until the program ends; a counted reference that
    // releases one never deletes it.
    static PhysMaterial* GetTable();

    // Prepares a loaded soup for collision: maps each of its material names
    // to the table material of exactly that name (case counts), or to
    // "physStreet" (table index 0) when none has it; gives each triangle the
    // material its material index names, or "physStreet" when the index names
    // no entry of the name list or the triangle has none; and computes each
    // triangle's unit normal and box. False, doing nothing, without a table or
    // a soup.
    static bool BindPolySoup(PhysMaterial* akTable, Collision::PolySoup* pkSoup);

private:
    unsigned char m_ucFlagA;
    unsigned char m_ucFlagB;
    float m_fA;
    float m_fB;
    float m_fRollingDrag;
    float m_fGrip;
    unsigned char m_ucDrivable;
    unsigned char m_ucFlagF;
    int m_iGroundSoundKind;
};
