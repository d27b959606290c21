#pragma once

#include <functional>
#include <vector>

#include "bx/physics/TrackCurve.h"
#include "bx/physics/collision/PolySoup.h"
#include "bx/physics/collision/System.h"
#include "platform/wm3/object/Pointer.h"

// A generated track for headless rides, tests and benchmarks: a height field
// of up-facing triangles over x in [-half width, half width] and z in
// [0, length], bound to the game's materials and filed in a collision world
// built as the race builds its track world (inner cells of 5 units, 20 per
// outer cell), plus a centre line along the track sampled every unit.
class RigTrack
{
public:
    struct Block
    {
        Wm3::Vector3f m_kMin;
        Wm3::Vector3f m_kMax;
        int m_iMaterial;
    };

    struct Shape
    {
        float m_fLength = 200.0f;
        float m_fHalfWidth = 20.0f;
        // The side of the height field's squares, each two triangles.
        float m_fCellSize = 2.5f;
        // Ground height and material (an index into PhysMaterial::GetTable())
        // at (x, z); the material is sampled at each square's centre.
        std::function<float(float fX, float fZ)> m_oHeight;
        std::function<int(float fX, float fZ)> m_oMaterial;
        // The centre line's x at z (it runs along z, on the ground).
        std::function<float(float fZ)> m_oCentreX;
        // Blocks standing on the ground: their tops face up and their four
        // sides face outwards.
        std::vector<Block> m_kBlocks;
    };

    // Level ground of one material, the centre line along x = 0.
    static Shape Flat(int iMaterial);
    // Ground falling by fGradient per unit of z, one material.
    static Shape Slope(float fGradient, int iMaterial);
    // An 800-unit course: a winding centre line over rolling ground that
    // falls gently, a kerb across it, a bumpy stretch, a block, a ledge, a
    // kicker with a drop, a cross slope, and patches of street, off-road,
    // track and wood.
    static Shape Course();
    // A dense course of about a million triangles: 1000 units long, 500
    // wide, in squares of 1 unit over bumpy ground (bumps of a few
    // centimetres every few units on long rolls), a centre line winding
    // gently along it, street with stretches of track and off-road.
    static Shape Dense();

    // Without fine cells the grid's inner cells keep only their plain
    // triangle lists (the answers are the same; see Grid2DBuild).
    explicit RigTrack(const Shape& rkShape, bool bFineCells = true);
    // A loaded track: its soup (already bound to the game's materials) and
    // its centre line, in a world built the same way.
    RigTrack(Wm3::Pointer<Collision::PolySoup> spkSoup, Wm3::Pointer<Wm3::SegmentedCurvef> spkCurve,
             bool bFineCells = true);
    // The soup and centre line of another track in a world of its own.
    RigTrack(const RigTrack& rkOther, bool bFineCells);

    RigTrack(const RigTrack&) = delete;
    RigTrack& operator=(const RigTrack&) = delete;

    Collision::System& GetWorld() { return m_kWorld; }
    const TrackCurve& GetCurve() const { return m_kCurve; }
    const Collision::PolySoup& GetSoup() const { return *m_spkSoup; }

    // The highest up-facing ground under (x, z): the nearest hit of the
    // vertical segment from y = 10000 down to y = -10000, as the race places
    // bikes. False when there is none.
    bool FindGround(float fX, float fZ, Wm3::Vector3f& rkPoint);

    Wm3::Pointer<Collision::PolySoup> GetSoupPointer() const { return m_spkSoup; }

private:
    void BuildWorld(bool bFineCells);

    Wm3::Pointer<Collision::PolySoup> m_spkSoup;
    Collision::System m_kWorld;
    TrackCurve m_kCurve;
};
