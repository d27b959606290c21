/*
 * Passes start-up registration on to PolySoup, the one class entered here.
 */
#include "bx/physics/collision/RegisterFactories.h"

#include "bx/physics/collision/PolySoup.h"

namespace Collision {

void RegisterFactories()
{
    PolySoup::InitializeFactory();
}

}  // namespace Collision
