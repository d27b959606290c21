#pragma once

#include <string>
#include <vector>

#include "base/digest/SHA256Hasher.h"
#include "bx/physics/BikeP.h"
#include "bx/physics/rig/RigBike.h"
#include "bx/physics/rig/RigTrack.h"

// The running SHA-256 of a bike's 36-byte snapshots, one per Add.
class SnapshotDigest
{
public:
    void Add(const BikeP& rkBike);
    // The rider's next position, three little-endian single-precision
    // floats.
    void AddRider(const BikeP& rkBike);
    // The digest of everything added, as 64 lower-case hexadecimal digits.
    std::string Finish();

private:
    Wm3::SHA256Hasher m_kHasher;
};

// Steps the bike and digests its snapshot after every step.
std::string RideDigest(RigBike& rkBike, unsigned int uiSteps);

// A track whose ground lies far below (y = -50) with the given blocks
// standing on it, of the given material; the centre line runs along x = 0.
RigTrack::Shape PlatformShape(std::vector<RigTrack::Block> kBlocks);

// A block whose top is the ground y = 0 over [x0, x1] x [z0, z1].
RigTrack::Block Platform(float fX0, float fZ0, float fX1, float fZ1, int iMaterial);

// Material indices of PhysMaterial::GetTable().
enum TestMaterial
{
    STREET = 0,
    OFFROAD = 1,
    TRACK = 2,
    WALL = 3,
    WOOD = 4
};
