/*
 * Keeps a camera's frame in the Local transformation it inherits from Spatial and its view volume
 * in six floats of its own. The setters only store their values without checking them. After
 * SetLocation or SetAxes the world getters still give the old frame until the next geometric-state
 * update.
 */
#include "platform/wm3/scene/Camera.h"

namespace Wm3 {

const Rtti Camera::TYPE("Wm3.Camera", &Spatial::TYPE);

Object* Camera::Factory(Stream& rkStream)
{
    Camera* pkObject = new Camera;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

Camera::Camera() : m_fRMin(-1.0f), m_fRMax(1.0f), m_fUMin(-1.0f), m_fUMax(1.0f), m_fDMin(1.0f), m_fDMax(2.0f) {}

const Rtti& Camera::GetType() const
{
    return TYPE;
}

void Camera::SetFrustum(float fRMin, float fRMax, float fUMin, float fUMax, float fDMin, float fDMax)
{
    m_fRMin = fRMin;
    m_fRMax = fRMax;
    m_fUMin = fUMin;
    m_fUMax = fUMax;
    m_fDMin = fDMin;
    m_fDMax = fDMax;
}

void Camera::SetLocation(const Vector3<float>& rkLocation)
{
    Local.SetTranslate(rkLocation);
}

void Camera::SetAxes(const Vector3<float>& rkRight, const Vector3<float>& rkUp, const Vector3<float>& rkDirection)
{
    // The third column points backwards, which is why GetDirection negates it again. Right +x, up
    // +y and direction -z store the identity.
    Local.SetRotate(Matrix3<float>(rkRight, rkUp, -rkDirection));
}

void Camera::Load(Stream& rkStream, Stream::Link* pkLink)
{
    Spatial::Load(rkStream, pkLink);
    float afFrustum[6] = {};
    rkStream.Read(6, afFrustum);
    SetFrustum(afFrustum[0], afFrustum[1], afFrustum[2], afFrustum[3], afFrustum[4], afFrustum[5]);
}

void Camera::Save(Stream& rkStream) const
{
    Spatial::Save(rkStream);
    // The order must match the one in which Load passes the array to SetFrustum.
    const float afFrustum[6] = {m_fRMin, m_fRMax, m_fUMin, m_fUMax, m_fDMin, m_fDMax};
    rkStream.Write(6, afFrustum);
}

int Camera::GetMemoryUsed() const
{
    return Spatial::GetMemoryUsed() + static_cast<int>(sizeof(Camera) - sizeof(Spatial));
}

int Camera::GetDiskUsed() const
{
    // Six floats of 4 bytes each.
    return Spatial::GetDiskUsed() + 24;
}

}  // namespace Wm3
