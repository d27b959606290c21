#include "bx/race/RaceBikeDisplay.h"

#include "bx/app/BikeMaster.h"
#include "bx/race/BikeController.h"

RaceBikeDisplay::RaceBikeDisplay(const BikeMaster& rkMaster, bool bFemale)
    : m_spkBikeNode(rkMaster.CopyBikeNode(bFemale ? BikeMaster::FEMALE : BikeMaster::MALE, false)),
      m_spkRiderNode(rkMaster.CopyRiderNode(bFemale ? BikeMaster::FEMALE : BikeMaster::MALE)),
      m_spkMaterial(new Wm3::MaterialState), m_spkAlpha(new Wm3::AlphaState)
{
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
    }
}

void RaceBikeDisplay::Attach(const BikeP* pkBike)
{
    m_spkController = new BikeController(m_spkBikeNode, pkBike);
    m_spkBikeNode->SetController(m_spkController);
}
