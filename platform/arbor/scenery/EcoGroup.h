#pragma once

#include <tinyxml.h>

#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/Node.h"

namespace Wm3 {

class Random;

// One kind of thing an eco system spreads: copies of a model node, sized at
// random between the group element's "minscale" and "maxscale" (both 1 when
// absent) and turned at random about the up axis. Derived groups choose the
// node that carries a copy.
class EcoGroup
{
public:
    virtual ~EcoGroup() = default;

    // Takes the group's settings and its model (null: the group makes
    // nothing). The random generator is the eco system's and must outlive
    // the group.
    void Init(const TiXmlElement* pkElement, Node* pkModel, Random* pkRandom);

    // A new instance standing at the point, or null without a model.
    Pointer<Spatial> CreateInstance(const Vector3f& rkPoint);

protected:
    EcoGroup();

    // The node that carries one copy of the model.
    virtual Pointer<Node> MakeHolder() const = 0;

private:
    Pointer<Node> m_spkModel;
    Random* m_pkRandom;
    float m_fMinScale;
    float m_fMaxScale;
};

}  // namespace Wm3
