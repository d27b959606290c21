#pragma once

#include <vector>

#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/AlphaState.h"
#include "platform/wm3/scene/MaterialState.h"
#include "platform/wm3/scene/Node.h"

class BikeController;
class BikeMaster;
class BikeP;

// The picture of one race bike: its copy of the bike with its rider, its
// copy of the riders for the crash model, and the material the two share,
// whose diffuse alpha is the bike's fade (ghosts are drawn faded). Parts of
// the copies with materials of their own are faded alike: their alpha is
// their own times the fade, and they blend.
class RaceBikeDisplay
{
public:
    // The master's copies for the rider's gender (female or male), with a
    // blending alpha state and the shared material (ambient 0.8, diffuse 1,
    // specular (0.8, 0.8, 0.7), shininess 20). Without a master the nodes
    // stay empty.
    RaceBikeDisplay(const BikeMaster& rkMaster, bool bFemale);

    Wm3::Node* GetBikeNode() const { return m_spkBikeNode; }
    Wm3::Node* GetRiderNode() const { return m_spkRiderNode; }
    Wm3::MaterialState* GetMaterial() const { return m_spkMaterial; }

    // Makes the bike's controller (its pose and sounds from the bike's
    // physics) the bike node's controller; the bike must outlive the display.
    void Attach(const BikeP* pkBike);
    // Null until Attach.
    BikeController* GetController() const { return m_spkController; }

    // The fade as the materials' diffuse alpha.
    void SetFade(float fFade);

private:
    struct OwnMaterial
    {
        Wm3::Pointer<Wm3::MaterialState> m_spkMaterial;
        float m_fAlpha;
    };

    // The materials of the copies' parts, and blending for their own alpha
    // states.
    void CollectOwnStates(Wm3::Spatial* pkSpatial);

    Wm3::Pointer<Wm3::Node> m_spkBikeNode;
    Wm3::Pointer<Wm3::Node> m_spkRiderNode;
    Wm3::Pointer<Wm3::MaterialState> m_spkMaterial;
    Wm3::Pointer<Wm3::AlphaState> m_spkAlpha;
    Wm3::Pointer<BikeController> m_spkController;
    std::vector<OwnMaterial> m_kOwnMaterials;
};
