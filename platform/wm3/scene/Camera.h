#pragma once

#include "platform/wm3/math/Vector3.h"
#include "platform/wm3/scene/Spatial.h"

namespace Wm3 {

// A view into the scene: its frame is the spatial's local transformation
// (location and axes relative to the parent; the world frame follows with
// the geometric-state update), its view volume a frustum in the frame's
// coordinates. The base camera projects orthographically;
// PerspectiveCamera projects in perspective.
//
// The frame's rotation has the columns right, up and back (minus the view
// direction): with right = direction x up it is a rotation, and the camera
// looks down its third axis as cameras conventionally do.
//
// Stream part (after Spatial's): the frustum, six floats in SetFrustum's
// order.
class Camera : public Spatial
{
public:
    static const Rtti TYPE;
    static Object* Factory(Stream& rkStream);

    // At the origin looking along -z with y up and x right; frustum right and
    // up -1 to 1, near 1, far 2.
    Camera();

    const Rtti& GetType() const override;

    virtual bool IsPerspective() const { return false; }

    // The view volume: right extent rmin .. rmax and up extent umin .. umax
    // on the near plane, near and far distances along the view direction.
    void SetFrustum(float fRMin, float fRMax, float fUMin, float fUMax, float fDMin, float fDMax);
    float GetRMin() const { return m_fRMin; }
    float GetRMax() const { return m_fRMax; }
    float GetUMin() const { return m_fUMin; }
    float GetUMax() const { return m_fUMax; }
    float GetDMin() const { return m_fDMin; }
    float GetDMax() const { return m_fDMax; }

    // The frame relative to the parent. SetAxes takes the right, up and view
    // direction vectors as given (callers pass an orthonormal frame with
    // right = direction x up) and stores them as the rotation's columns
    // right, up and minus the direction.
    void SetLocation(const Vector3<float>& rkLocation);
    void SetAxes(const Vector3<float>& rkRight, const Vector3<float>& rkUp, const Vector3<float>& rkDirection);
    Vector3<float> GetLocation() const { return Local.GetTranslate(); }
    Vector3<float> GetRight() const { return Local.GetRotate().GetColumn(0); }
    Vector3<float> GetUp() const { return Local.GetRotate().GetColumn(1); }
    Vector3<float> GetDirection() const { return -Local.GetRotate().GetColumn(2); }

    // The frame in world coordinates after the last geometric-state update.
    Vector3<float> GetWorldLocation() const { return World.GetTranslate(); }
    Vector3<float> GetWorldRight() const { return World.GetRotate().GetColumn(0); }
    Vector3<float> GetWorldUp() const { return World.GetRotate().GetColumn(1); }
    Vector3<float> GetWorldDirection() const { return -World.GetRotate().GetColumn(2); }

    void Load(Stream& rkStream, Stream::Link* pkLink) override;
    void Save(Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

private:
    float m_fRMin, m_fRMax, m_fUMin, m_fUMax, m_fDMin, m_fDMax;
};

}  // namespace Wm3
