/*
 * Makes the single instances an eco system places. Init has to come first, since without a model
 * and a random generator CreateInstance returns null. Each instance is a holder node standing at
 * the point, with the scaled and turned copy as its child.
 */
#include "platform/arbor/scenery/EcoGroup.h"

#include <algorithm>

#include "base/log/Log.h"
#include "base/random/Random.h"
#include "platform/wm3/math/Matrix3.h"
#include "platform/wm3/object/DynamicCast.h"

namespace Wm3 {

EcoGroup::EcoGroup() : m_pkRandom(nullptr), m_fMinScale(1.0f), m_fMaxScale(1.0f) {}

void EcoGroup::Init(const TiXmlElement* pkElement, Node* pkModel, Random* pkRandom)
{
    m_spkModel = pkModel;
    m_pkRandom = pkRandom;
    // An absent attribute leaves its default untouched.
    double dMin = 1.0, dMax = 1.0;
    if (pkElement)
    {
        pkElement->QueryDoubleAttribute("minscale", &dMin);
        pkElement->QueryDoubleAttribute("maxscale", &dMax);
    }
    m_fMinScale = std::clamp(static_cast<float>(dMin), 0.01f, 100.0f);
    // The minimum is the lower bound here, so the range cannot be reversed: minscale 2 with
    // maxscale 1 gives 2 to 2.
    m_fMaxScale = std::clamp(static_cast<float>(dMax), m_fMinScale, 100.0f);
}

Pointer<Spatial> EcoGroup::CreateInstance(const Vector3f& rkPoint)
{
    if (!m_spkModel || !m_pkRandom)
        return nullptr;
    Pointer<Node> spkCopy = DynamicCast<Node>(static_cast<Object*>(m_spkModel->Copy()));
    if (!spkCopy)
    {
        // Once: the group makes nothing from now on.
        LogError("eco model %s cannot be copied: its group places nothing", static_cast<const char*>(m_spkModel->GetName()));
        m_spkModel = nullptr;
        return nullptr;
    }
    // Scale is drawn before angle, in separate statements; swapping them would change the look of
    // every seeded system.
    const float fScale =
        m_fMinScale + (m_fMaxScale - m_fMinScale) * static_cast<float>(m_pkRandom->GetDouble());
    const float fAngle = 2.0f * Mathf::PI * static_cast<float>(m_pkRandom->GetDouble());
    // Drops the model's own local transformation, so only the drawn turn and scale count.
    spkCopy->Local = Transformation();
    spkCopy->Local.SetRotate(Matrix3f::FromAxisAngle(Vector3f(0.0f, 1.0f, 0.0f), fAngle));
    spkCopy->Local.SetUniformScale(fScale);
    Pointer<Node> spkHolder = MakeHolder();
    spkHolder->Local.SetTranslate(rkPoint);
    spkHolder->AttachChild(spkCopy);
    return spkHolder;
}

}  // namespace Wm3
