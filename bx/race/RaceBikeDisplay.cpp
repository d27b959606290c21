/*
 * Holds the picture of one bike: its own copies of the bike and rider models under a common
 * material and alpha state. The constructor also notes the materials that parts of the models
 * bring along, with their alpha, so that SetFade can fade the whole picture. Attach creates the
 * controller and must run before anything uses it.
 */
#include "bx/race/RaceBikeDisplay.h"

#include "bx/app/BikeMaster.h"
#include "bx/race/BikeController.h"
#include "platform/wm3/object/DynamicCast.h"

RaceBikeDisplay::RaceBikeDisplay(const BikeMaster& rkMaster, bool bFemale)
    : m_spkBikeNode(rkMaster.CopyBikeNode(bFemale ? BikeMaster::FEMALE : BikeMaster::MALE, false)),
      m_spkRiderNode(rkMaster.CopyRiderNode(bFemale ? BikeMaster::FEMALE : BikeMaster::MALE)),
      m_spkMaterial(new Wm3::MaterialState), m_spkAlpha(new Wm3::AlphaState)
{
    // A model the master cannot supply becomes an empty node, so the code below and the callers
    // need no null checks.
    if (!m_spkBikeNode)
        m_spkBikeNode = new Wm3::Node;
    if (!m_spkRiderNode)
        m_spkRiderNode = new Wm3::Node;
    m_spkMaterial->Ambient = Wm3::ColorRGBA(0.8f, 0.8f, 0.8f, 1.0f);
    m_spkMaterial->Diffuse = Wm3::ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f);
    m_spkMaterial->Specular = Wm3::ColorRGBA(0.8f, 0.8f, 0.7f, 1.0f);
    m_spkMaterial->Shininess = 20.0f;
    m_spkAlpha->BlendEnabled = true;
    for (Wm3::Node* pkNode : {static_cast<Wm3::Node*>(m_spkBikeNode), static_cast<Wm3::Node*>(m_spkRiderNode)})
    {
        pkNode->SetGlobalState(m_spkAlpha);
        pkNode->SetGlobalState(m_spkMaterial);
        CollectOwnStates(pkNode);
    }
}

void RaceBikeDisplay::CollectOwnStates(Wm3::Spatial* pkSpatial)
{
    auto* pkMaterial = static_cast<Wm3::MaterialState*>(pkSpatial->GetGlobalState(Wm3::GlobalState::MATERIAL));
    // The common material is left out because SetFade writes it directly. A material used by two
    // parts may be listed twice without harm, since each entry sets the same value.
    if (pkMaterial && pkMaterial != m_spkMaterial)
        m_kOwnMaterials.push_back({pkMaterial, pkMaterial->Diffuse.A()});
    auto* pkAlpha = static_cast<Wm3::AlphaState*>(pkSpatial->GetGlobalState(Wm3::GlobalState::ALPHA));
    if (pkAlpha && pkAlpha != m_spkAlpha)
        pkAlpha->BlendEnabled = true;
    if (auto* pkNode = Wm3::DynamicCast<Wm3::Node>(pkSpatial))
        for (int i = 0; i < pkNode->GetQuantity(); ++i)
            if (Wm3::Spatial* pkChild = pkNode->GetChild(i))
                CollectOwnStates(pkChild);
}

void RaceBikeDisplay::SetFade(float fFade)
{
    m_spkMaterial->Diffuse.A() = fFade;
    // Scales the noted alpha, not the current one, so repeated calls do not add up: glass at 0.5
    // goes to 0.25 at fade 0.5 and back to 0.5 at fade 1.
    for (const OwnMaterial& rkOwn : m_kOwnMaterials)
        rkOwn.m_spkMaterial->Diffuse.A() = rkOwn.m_fAlpha * fFade;
}

void RaceBikeDisplay::Attach(const BikeP* pkBike)
{
    m_spkController = new BikeController(m_spkBikeNode, pkBike);
    m_spkBikeNode->SetController(m_spkController);
}
