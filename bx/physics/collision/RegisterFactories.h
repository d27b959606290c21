#pragma once

namespace Collision {

// Enters the stream factories of the collision library ("Collision.PolySoup")
// in the kit's factory table. Called at start-up before the first stream is
// loaded; calling it again is harmless.
void RegisterFactories();

}  // namespace Collision
