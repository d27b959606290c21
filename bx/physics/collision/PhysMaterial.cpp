/*
 * Holds the game's surface materials in one static table and ties them to the triangles of a soup.
 * BindPolySoup first resolves each material name to a table entry, then walks the triangles and
 * hands the resolved pointer to PolySoup::BindTriangle. The soup has to be filled before that
 * call, since triangles added later stay unbound until the next one.
 */
#include "bx/physics/collision/PhysMaterial.h"

#include <vector>

#include "base/log/Log.h"
#include "bx/physics/collision/PolySoup.h"

const Wm3::Rtti PhysMaterial::TYPE("PhysMaterial", &Collision::Material::TYPE);

PhysMaterial::PhysMaterial(const char* acName, float fA, float fB, float fRollingDrag, float fGrip,
                           unsigned char ucDrivable, unsigned char ucFlagF, int iGroundSoundKind,
                           unsigned char ucFlagA, unsigned char ucFlagB)
    : m_ucFlagA(ucFlagA), m_ucFlagB(ucFlagB), m_fA(fA), m_fB(fB), m_fRollingDrag(fRollingDrag), m_fGrip(fGrip),
      m_ucDrivable(ucDrivable), m_ucFlagF(ucFlagF), m_iGroundSoundKind(iGroundSoundKind)
{
    SetName(acName);
}

PhysMaterial::~PhysMaterial() = default;

const Wm3::Rtti& PhysMaterial::GetType() const
{
    return TYPE;
}

PhysMaterial* PhysMaterial::GetTable()
{
    // BindPolySoup falls back to index 0, so "physStreet" has to stay the first row.
    static PhysMaterial s_akTable[TABLE_QUANTITY] = {
        PhysMaterial("physStreet", 1.0f, 0.1f, 0.0f, 40.0f, 1, 1, 2, 1, 1),
        PhysMaterial("physOffroad", 1.0f, 0.1f, 0.05f, 1.0f, 1, 1, 0, 1, 1),
        PhysMaterial("physTrack", 1.0f, 0.1f, 0.0f, 1.0f, 1, 1, 0, 1, 1),
        PhysMaterial("physWall", 1.0f, 0.1f, 0.0f, 50.0f, 0, 1, -1, 0, 0),
        PhysMaterial("physWood", 1.0f, 0.1f, 0.0f, 40.0f, 1, 1, 2, 1, 1),
    };
    // The table holds one reference of its own to each material, so that a
    // counted reference taken and released elsewhere never deletes one.
    static const bool s_bHeld = [] {
        for (PhysMaterial& rkMaterial : s_akTable)
            rkMaterial.IncrementReferences();
        // The value only gives the static an initializer, which runs once; later calls add no
        // further references.
        return true;
    }();
    (void)s_bHeld;
    return s_akTable;
}

bool PhysMaterial::BindPolySoup(PhysMaterial* akTable, Collision::PolySoup* pkSoup)
{
    if (!akTable || !pkSoup)
    {
        Wm3::LogError("PhysMaterial::BindPolySoup: no %s given", akTable ? "soup" : "material table");
        return false;
    }

    const Wm3::TArray<Wm3::String>& rkNames = pkSoup->GetMaterialNames();
    // Each entry starts at the fallback, so a name without a match needs no further step, and
    // names are compared once rather than per triangle.
    std::vector<Collision::Material*> kMaterialOfName(static_cast<size_t>(rkNames.GetQuantity()), &akTable[0]);
    for (int i = 0; i < rkNames.GetQuantity(); ++i)
    {
        for (int j = 0; j < TABLE_QUANTITY; ++j)
        {
            if (rkNames[i] == akTable[j].GetName())
            {
                kMaterialOfName[static_cast<size_t>(i)] = &akTable[j];
                break;
            }
        }
    }

    const Wm3::TArray<int>& rkIndices = pkSoup->GetMaterialIndices();
    int iWithoutName = 0;
    for (int t = 0; t < pkSoup->GetTriangleQuantity(); ++t)
    {
        // The index list can be shorter than the triangle list: with 10 triangles and 8 indices,
        // triangles 8 and 9 get -1 and fail the range test below.
        const int iIndex = t < rkIndices.GetQuantity() ? rkIndices[t] : -1;
        Collision::Material* pkMaterial = &akTable[0];
        if (iIndex >= 0 && iIndex < rkNames.GetQuantity())
            pkMaterial = kMaterialOfName[static_cast<size_t>(iIndex)];
        else
            ++iWithoutName;
        // Fallback triangles are bound too, because this call also computes the normal and box.
        pkSoup->BindTriangle(t, pkMaterial);
    }
    if (iWithoutName > 0)
    {
        Wm3::LogWarning("PhysMaterial::BindPolySoup: %d of the %d triangles of soup \"%s\" name no material; "
                        "they get \"%s\"",
                        iWithoutName, pkSoup->GetTriangleQuantity(), static_cast<const char*>(pkSoup->GetName()),
                        static_cast<const char*>(akTable[0].GetName()));
    }
    return true;
}
