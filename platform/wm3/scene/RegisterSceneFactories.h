#pragma once

namespace Wm3 {

// Enters the stream factories of every streamable class of the scene
// library ("Wm3.Node", "Wm3.TriMesh", "Wm3.LineBatch", "Wm3.Camera",
// "Wm3.PerspectiveCamera", "Wm3.Light", the four global states and the two
// curves). Call it before loading the first scene stream; calling it again
// changes nothing.
void RegisterSceneFactories();

}  // namespace Wm3
