// Loads arbitrary bytes as the body of a "Collision.PolySoup" record (the
// harness wraps them in a valid stream header). A refused record must say
// why; a soup that loads must save to a stream that loads again to the same
// bytes, bind, and serve as a collision world: built from its own outline
// boxes when they give a grid of sensible size, filed, queried along
// segments taken from its own vertices, and stepped with a box hull on it.
// Nothing may crash, leak or read out of bounds.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bx/physics/collision/ConvexHull.h"
#include "bx/physics/collision/ConvexHullObject.h"
#include "bx/physics/collision/Grid2DBuild.h"
#include "bx/physics/collision/PhysMaterial.h"
#include "bx/physics/collision/PolySoup.h"
#include "bx/physics/collision/RaySegmentInfo.h"
#include "bx/physics/collision/RegisterFactories.h"
#include "bx/physics/collision/System.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/object/Stream.h"

namespace {

void Append(std::vector<unsigned char>& rkBytes, std::uint32_t uiValue)
{
    unsigned char aucValue[4];
    std::memcpy(aucValue, &uiValue, 4);
    rkBytes.insert(rkBytes.end(), aucValue, aucValue + 4);
}

std::vector<unsigned char> Wrap(const std::uint8_t* aucBody, std::size_t uiSize)
{
    static const char acType[] = "Collision.PolySoup";
    std::vector<unsigned char> kBytes = {'B', 'X', 'O', 'S'};
    Append(kBytes, 1);  // version
    Append(kBytes, 1);  // one object
    Append(kBytes, 1);  // one top-level object
    Append(kBytes, 1);  // its link id
    Append(kBytes, static_cast<std::uint32_t>(sizeof(acType) - 1));
    kBytes.insert(kBytes.end(), acType, acType + sizeof(acType) - 1);
    Append(kBytes, static_cast<std::uint32_t>(uiSize));
    kBytes.insert(kBytes.end(), aucBody, aucBody + uiSize);
    return kBytes;
}

bool SaveTo(Wm3::Object* pkObject, std::vector<unsigned char>& rkBytes)
{
    Wm3::Stream kStream;
    kStream.Insert(pkObject);
    Wm3::TArray<unsigned char> kBytes;
    if (!kStream.Save(kBytes))
        return false;
    rkBytes.assign(kBytes.GetArray(), kBytes.GetArray() + kBytes.GetQuantity());
    return true;
}

// The grid's outer-cell count for the soup's outline at 5 x 4 cells, or
// a huge value when the outline is too wide to try here.
double OuterCells(const Collision::Grid2DBuild& rkBuild)
{
    const Collision::Rectangle& rkRectangle = rkBuild.GetRectangle();
    const double dWidth = (static_cast<double>(rkRectangle.m_fMaxX) - rkRectangle.m_fMinX) / 20.0;
    const double dHeight = (static_cast<double>(rkRectangle.m_fMaxZ) - rkRectangle.m_fMinZ) / 20.0;
    return (dWidth + 1.0) * (dHeight + 1.0) * static_cast<double>(rkBuild.GetOutline().GetQuantity());
}

void UseAsWorld(Collision::PolySoup* pkSoup)
{
    PhysMaterial::BindPolySoup(PhysMaterial::GetTable(), pkSoup);
    Collision::Grid2DBuild kBuild;
    kBuild.SetCellSize(5.0f);
    kBuild.SetSubdivision(4);
    if (!kBuild.SetBounds(pkSoup->GetBoxes()) || !(OuterCells(kBuild) < 4096.0))
        return;
    Collision::System kWorld;
    if (!kWorld.BuildSpatial(kBuild))
        return;
    kWorld.AddStatic(pkSoup);

    const int iVertices = pkSoup->GetVertexQuantity();
    for (int i = 0; i + 1 < iVertices && i < 64; ++i)
    {
        Collision::RaySegmentInfo kInfo;
        const Wm3::Vector3f& rkA = pkSoup->GetVertices()[i];
        const Wm3::Vector3f& rkB = pkSoup->GetVertices()[i + 1];
        kWorld.SegmentQuery(kInfo, rkA + Wm3::Vector3f(0, 1, 0), rkB - Wm3::Vector3f(0, 1, 0), 0xffffffffu);
        if (!std::isnan(kInfo.m_fFraction) && !(kInfo.m_fFraction <= 1.05f))
            __builtin_trap();
    }

    Collision::ConvexHull kHull;
    kHull.MakeBox(Wm3::Vector3f(-0.2f, 0.5f, -0.7f), Wm3::Vector3f(0.2f, 1.5f, 0.9f));
    Collision::ConvexHullObject kObject;
    kObject.SetFlags(Collision::Object::QUERYABLE | Collision::Object::DYNAMIC);
    kObject.SetGroup(2);
    kObject.SetMask(1);
    kObject.SetHull(&kHull);
    kObject.SetRecordContacts(true);
    const Wm3::Vector3f kAt = iVertices > 0 ? pkSoup->GetVertices()[0] : Wm3::Vector3f();
    kWorld.AddObject(&kObject, Wm3::Matrix4f(Wm3::Matrix3f::IDENTITY, kAt - Wm3::Vector3f(0, 1, 0)));
    kWorld.Step();
    if (kObject.GetPairQuantity() != kObject.GetCellQuantity())
        __builtin_trap();
    kWorld.RemoveObject(&kObject);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aucData, std::size_t uiSize)
{
    static const bool s_bRegistered = (Collision::RegisterFactories(), true);
    (void)s_bRegistered;
    if (uiSize > (1u << 20))
        return 0;

    const std::vector<unsigned char> kBytes = Wrap(aucData, uiSize);
    Wm3::Stream kStream;
    if (!kStream.Load(kBytes.data(), static_cast<int>(kBytes.size())))
    {
        if (kStream.GetLastError()[0] == '\0' || kStream.GetObjectCount() != 0)
            __builtin_trap();
        return 0;
    }
    Wm3::Pointer<Collision::PolySoup> spkSoup = static_cast<Collision::PolySoup*>(kStream.GetObjectAt(0));

    std::vector<unsigned char> kSaved, kResaved;
    Wm3::Stream kAgain;
    if (!SaveTo(spkSoup, kSaved) || kSaved != kBytes || !kAgain.Load(kSaved.data(), static_cast<int>(kSaved.size())) ||
        !SaveTo(kAgain.GetObjectAt(0), kResaved) || kResaved != kSaved)
    {
        __builtin_trap();
    }
    UseAsWorld(spkSoup);
    return 0;
}
