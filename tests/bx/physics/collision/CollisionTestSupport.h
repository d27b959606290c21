#pragma once

#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "bx/physics/collision/CellSpace.h"
#include "bx/physics/collision/Grid2D.h"
#include "bx/physics/collision/Grid2DBuild.h"
#include "bx/physics/collision/PhysMaterial.h"
#include "bx/physics/collision/PolySoup.h"
#include "bx/physics/collision/RaySegmentInfo.h"
#include "bx/physics/collision/System.h"
#include "platform/wm3/math/Matrix4.h"
#include "platform/wm3/math/Vector3.h"

using Wm3::Vector3f;

// The material names of the built-in table, in table order; the generated
// soups use them as their name lists, so material index i binds to table
// entry i.
extern const char* const kTableNames[PhysMaterial::TABLE_QUANTITY];

// Soup building.
void AddTriangle(Collision::PolySoup& rkSoup, const Vector3f& rkA, const Vector3f& rkB, const Vector3f& rkC,
                 int iMaterial);
// Triangles (a, b, c) and (a, c, d), both facing the side of (b - a) x (c - a).
void AddQuad(Collision::PolySoup& rkSoup, const Vector3f& rkA, const Vector3f& rkB, const Vector3f& rkC,
             const Vector3f& rkD, int iMaterial);
// An up-facing horizontal quad over [x0, x1] x [z0, z1] at height y.
void AddGround(Collision::PolySoup& rkSoup, float fX0, float fZ0, float fX1, float fZ1, float fY, int iMaterial);
// The five table names.
void AddTableNames(Collision::PolySoup& rkSoup);
// One outline box around every vertex.
void AddOutline(Collision::PolySoup& rkSoup);

Wm3::Matrix4f Translation(const Vector3f& rkOffset);

// A bound soup filed in a world with a grid of the given cell size and
// subdivision built from its own outline boxes.
struct TestWorld
{
    TestWorld(std::unique_ptr<Collision::PolySoup> pkSoup, float fCellSize, int iSubdivision);

    Collision::Grid2D& Grid() const { return static_cast<Collision::Grid2D&>(*kSystem.GetSpatial()); }

    std::unique_ptr<Collision::PolySoup> m_pkSoup;
    mutable Collision::System kSystem;
};

// The cells the segment walk visits in one cell space, in visiting order,
// worked out independently of the walk's code: the ends' cells in double
// precision, then whole-number arithmetic for the rule (a single cell when
// both ends map to it; otherwise one cell per index along the axis whose
// index range is longer, z on equal ranges, from the smaller index to the
// larger, the other index starting at its value at the walk's first end and
// having moved round-half-up(k p / q) cells toward the far end's at the k-th
// of the q + 1 cells, p being its whole range). *pbAmbiguous (when given) is
// set when single precision may decide otherwise: an end within 1e-4 cells
// of a cell border, or an exact half reached by a slope with a denominator
// that is no power of two.
std::vector<std::pair<int, int>> ExpectedWalk(const Collision::CellSpace& rkSpace, const Vector3f& rkFrom,
                                              const Vector3f& rkTo, bool* pbAmbiguous = nullptr);

// The inner cells a query visits, in visiting order: the outer walk, and in
// each outer cell with inner cells the inner walk.
std::vector<const Collision::InnerCell2D*> ExpectedInnerCells(const Collision::Grid2D& rkGrid,
                                                              const Vector3f& rkFrom, const Vector3f& rkTo,
                                                              bool* pbAmbiguous = nullptr);

// Generated soups (bound, with the table names and one outline box).
std::unique_ptr<Collision::PolySoup> MakeFlatGround(std::mt19937& rkRandom);
std::unique_ptr<Collision::PolySoup> MakeRamps(std::mt19937& rkRandom);
std::unique_ptr<Collision::PolySoup> MakeWalls(std::mt19937& rkRandom);
std::unique_ptr<Collision::PolySoup> MakeDenseMesh(std::mt19937& rkRandom);

float Uniform(std::mt19937& rkRandom, float fMin, float fMax);

// Exact comparison of two query results, for test messages.
bool SameResult(bool bHit1, const Collision::RaySegmentInfo& rkInfo1, bool bHit2,
                const Collision::RaySegmentInfo& rkInfo2);
