// make_demo: writes the demo installation, every file made here from code.
//
//   make_demo <installed folder> <plain folder>
//
// The installed copy stores data files scrambled with their relative paths,
// as an installation does; the plain copy holds the same files as they are,
// for inspection. The same program writes the same bytes on every run.
#include <cstdio>
#include <vector>

#include "bx/physics/collision/RegisterFactories.h"
#include "platform/wm3/animation/RegisterAnimationFactories.h"
#include "platform/wm3/scene/RegisterSceneFactories.h"
#include "sound/AudioHub/RegisterSoundFactories.h"
#include "tools/demo/AppConfigFile.h"
#include "tools/demo/BikeAnimations.h"
#include "tools/demo/BikeScene.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/PictureFiles.h"
#include "tools/demo/RiderScene.h"
#include "tools/demo/SceneryFiles.h"
#include "tools/demo/SoundFiles.h"
#include "tools/demo/GuiFile.h"
#include "tools/demo/StringsFile.h"
#include "tools/demo/TrackFiles.h"

namespace {

bool MakeFiles(DemoFiles& rkFiles)
{
    std::vector<TrackSummary> kTracks;
    for (const TrackDescription& rkTrack : GetDemoTracks())
    {
        TrackSummary kSummary;
        if (!AddTrackFiles(rkFiles, rkTrack, kSummary))
            return false;
        kTracks.push_back(kSummary);
    }
    return rkFiles.AddText("AppConfig.xml", MakeAppConfig(kTracks)) && rkFiles.AddText("strings.xml", MakeStrings()) &&
           rkFiles.AddObjects("scene/bike", {BuildBikeScene()}) &&
           rkFiles.AddObjects("scene/bikers", {BuildRiderScene()}) && AddBikeAnimations(rkFiles) &&
           AddSceneryFiles(rkFiles) && AddSoundFiles(rkFiles) && AddPictureFiles(rkFiles) && AddGuiFiles(rkFiles);
}

}  // namespace

int main(int iArgc, char** apcArgv)
{
    if (iArgc != 3)
    {
        std::fprintf(stderr, "usage: make_demo <installed folder> <plain folder>\n");
        return 2;
    }
    Wm3::RegisterSceneFactories();
    Wm3::RegisterAnimationFactories();
    Collision::RegisterFactories();
    Sound::RegisterSoundFactories();

    DemoFiles kFiles;
    if (!MakeFiles(kFiles) || !kFiles.Write(apcArgv[1], true) || !kFiles.Write(apcArgv[2], false))
        return 1;
    return 0;
}
