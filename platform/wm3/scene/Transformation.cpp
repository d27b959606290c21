/*
 * Applies, inverts and composes a rotation, a uniform scale and a translation, with the scale
 * acting first and the translation last.
 */
#include "platform/wm3/scene/Transformation.h"

namespace Wm3 {

Transformation::Transformation() : m_kRotate(Matrix3<float>::IDENTITY), m_kTranslate(), m_fScale(1.0f) {}

void Transformation::MakeIdentity()
{
    *this = Transformation();
}

Vector3<float> Transformation::ApplyForward(const Vector3<float>& rkPoint) const
{
    return m_kRotate * (rkPoint * m_fScale) + m_kTranslate;
}

Vector3<float> Transformation::ApplyInverse(const Vector3<float>& rkPoint) const
{
    // The transpose stands in for the inverse, which holds only while the rotation matrix is
    // orthonormal; SetRotate does not check that.
    return (m_kRotate.Transpose() * (rkPoint - m_kTranslate)) / m_fScale;
}

Transformation Transformation::Product(const Transformation& rkParent, const Transformation& rkLocal)
{
    Transformation kProduct;
    kProduct.m_kRotate = rkParent.m_kRotate * rkLocal.m_kRotate;
    kProduct.m_fScale = rkParent.m_fScale * rkLocal.m_fScale;
    // The parent's scale and rotation also act on the child's offset: without rotation, parent
    // scale 2 and translation (1, 0, 0) with local translation (3, 0, 0) give (7, 0, 0).
    kProduct.m_kTranslate = rkParent.m_kRotate * (rkLocal.m_kTranslate * rkParent.m_fScale) + rkParent.m_kTranslate;
    return kProduct;
}

bool Transformation::operator==(const Transformation& rkOther) const
{
    return m_kRotate == rkOther.m_kRotate && m_kTranslate == rkOther.m_kTranslate && m_fScale == rkOther.m_fScale;
}

}  // namespace Wm3
