#pragma once

#include <string>
#include <vector>

#include "platform/arbor/scenery/SegmentCollider.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/TriMesh.h"

// Level ground at a height, optionally only where |x| < a half width (a
// track strip along z).
class GroundPlane : public Wm3::SegmentCollider
{
public:
    explicit GroundPlane(float fHeight, float fHalfWidth = 1e30f) : m_fHeight(fHeight), m_fHalfWidth(fHalfWidth) {}

    bool FindHit(const Wm3::Vector3f& rkFrom, const Wm3::Vector3f& rkTo, Wm3::Vector3f& rkPoint,
                 Wm3::Vector3f& rkNormal) const override;

private:
    float m_fHeight;
    float m_fHalfWidth;
};

// A level rectangle from (x0, z0) to (x1, z1), the frame of feature maps.
Wm3::Pointer<Wm3::TriMesh> MakeGroundMesh(float fX0, float fZ0, float fX1, float fZ1);

// Writes a picture of the red values (row by row from the top, iWidth a
// row) as a PNG file; the path.
std::string WritePicture(const std::string& rkPath, int iWidth, const std::vector<unsigned char>& rkRed);
