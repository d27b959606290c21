#pragma once

#include "platform/wm3/math/Matrix3.h"
#include "platform/wm3/math/Vector3.h"

// One pose of a rigid body: the orientation R (columns are the body axes in
// world coordinates), its transpose kept in step with it by every writer, and
// the position p of the body's reference point.
struct RigidBodyStateP
{
    Wm3::Matrix3d m_kOrientation = Wm3::Matrix3d::IDENTITY;
    Wm3::Matrix3d m_kTranspose = Wm3::Matrix3d::IDENTITY;
    Wm3::Vector3d m_kPosition;

    void Set(const Wm3::Matrix3d& rkOrientation, const Wm3::Vector3d& rkPosition)
    {
        SetOrientation(rkOrientation);
        m_kPosition = rkPosition;
    }

    void SetOrientation(const Wm3::Matrix3d& rkOrientation)
    {
        m_kOrientation = rkOrientation;
        m_kTranspose = rkOrientation.Transpose();
    }
};
