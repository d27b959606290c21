/*
 * Makes the named root and lets AttachRiders fill it.
 */
#include "tools/demo/RiderScene.h"

#include "tools/demo/RiderModels.h"

Wm3::Pointer<Wm3::Node> BuildRiderScene()
{
    Wm3::Pointer<Wm3::Node> spkRoot = new Wm3::Node;
    spkRoot->SetName("bikers");
    AttachRiders(*spkRoot);
    return spkRoot;
}
