#pragma once

namespace Wm3 {

// Enters the factories of "Wm3.Animation", "Wm3.Bone", "Wm3.Mixer",
// "Wm3.ReplayCamera" and "Wm3.SkinController" in the kit's factory table.
// Called at start-up before the first stream is loaded; calling it again
// changes nothing. Scenes that hold bones also need the scene library's
// factories (RegisterSceneFactories).
void RegisterAnimationFactories();

}  // namespace Wm3
