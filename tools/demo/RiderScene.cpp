#include "tools/demo/RiderScene.h"

#include "tools/demo/RiderModels.h"
#include "tools/demo/Skeletons.h"

Wm3::Pointer<Wm3::Node> BuildRiderScene()
{
    Wm3::Pointer<Wm3::Node> spkRoot = new Wm3::Node;
    spkRoot->SetName("bikers");
    spkRoot->AttachChild(BuildSkeleton(GetRiderBones(), "biker_mixer"));
    spkRoot->AttachChild(BuildRider(false));
    spkRoot->AttachChild(BuildRider(true));
    return spkRoot;
}
