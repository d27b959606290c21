/*
 * Hashes the bytes a bike writes as its state, so that a ride can be compared bit for bit, and
 * builds block tracks for the tests. RideDigest drives a bike and feeds one SnapshotDigest as it
 * goes; the order in which snapshots are added is part of the result.
 */
#include "tests/bx/physics/PhysicsTestSupport.h"

#include "base/codec/Hex.h"
#include "bx/physics/RiderP.h"
#include "platform/arbor/stream/ArrayOutputStream.h"

void SnapshotDigest::Add(const BikeP& rkBike)
{
    Wm3::ArrayOutputStream kStream;
    rkBike.WriteState(kStream);
    m_kHasher.Update(kStream.GetArray().GetArray(), static_cast<size_t>(kStream.GetArray().GetQuantity()));
}

void SnapshotDigest::AddRider(const BikeP& rkBike)
{
    Wm3::ArrayOutputStream kStream;
    kStream.Write(Wm3::Vector3f(rkBike.GetRider()->GetNextPosition()));
    m_kHasher.Update(kStream.GetArray().GetArray(), static_cast<size_t>(kStream.GetArray().GetQuantity()));
}

std::string SnapshotDigest::Finish()
{
    unsigned char aucDigest[Wm3::SHA256Hasher::DigestSize];
    m_kHasher.Final(aucDigest);
    return static_cast<const char*>(Wm3::BinToHex(aucDigest, Wm3::SHA256Hasher::DigestSize));
}

std::string RideDigest(RigBike& rkBike, unsigned int uiSteps)
{
    SnapshotDigest kDigest;
    for (unsigned int i = 0; i < uiSteps; ++i)
    {
        rkBike.Step();
        // The snapshot follows the step, so the starting state is not hashed, and zero steps give
        // the digest of no data.
        kDigest.Add(rkBike.GetBike());
    }
    return kDigest.Finish();
}

RigTrack::Shape PlatformShape(std::vector<RigTrack::Block> kBlocks)
{
    RigTrack::Shape kShape = RigTrack::Flat(STREET);
    kShape.m_oHeight = [](float, float) { return -50.0f; };
    kShape.m_kBlocks = std::move(kBlocks);
    return kShape;
}

RigTrack::Block Platform(float fX0, float fZ0, float fX1, float fZ1, int iMaterial)
{
    return RigTrack::Block{Wm3::Vector3f(fX0, -1.0f, fZ0), Wm3::Vector3f(fX1, 0.0f, fZ1), iMaterial};
}
