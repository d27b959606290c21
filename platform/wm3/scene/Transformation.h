#pragma once

#include "platform/wm3/math/Matrix3.h"
#include "platform/wm3/math/Vector3.h"

namespace Wm3 {

// A rotation R, a translation T and a uniform scale s, in single precision,
// mapping a point p to R (s p) + T. The identity is R = I, T = 0, s = 1. The
// forms of the operations below are fixed, so a scene updates to the same
// bits in every build.
class Transformation
{
public:
    // The identity.
    Transformation();

    void SetRotate(const Matrix3<float>& rkRotate) { m_kRotate = rkRotate; }
    const Matrix3<float>& GetRotate() const { return m_kRotate; }
    void SetTranslate(const Vector3<float>& rkTranslate) { m_kTranslate = rkTranslate; }
    const Vector3<float>& GetTranslate() const { return m_kTranslate; }
    void SetUniformScale(float fScale) { m_fScale = fScale; }
    float GetUniformScale() const { return m_fScale; }

    void MakeIdentity();

    // R (p s) + T.
    Vector3<float> ApplyForward(const Vector3<float>& rkPoint) const;
    // (R^T (p - T)) / s, with the vector division's rule for s = 0 (every
    // component MAX_REAL).
    Vector3<float> ApplyInverse(const Vector3<float>& rkPoint) const;

    // The transformation that applies rkLocal first and then rkParent:
    // R = Rp Rl, s = sp sl, T = Rp (Tl sp) + Tp.
    static Transformation Product(const Transformation& rkParent, const Transformation& rkLocal);

    // Exact comparison of every entry.
    bool operator==(const Transformation& rkOther) const;
    bool operator!=(const Transformation& rkOther) const { return !(*this == rkOther); }

private:
    Matrix3<float> m_kRotate;
    Vector3<float> m_kTranslate;
    float m_fScale;
};

}  // namespace Wm3
