// The game program's entry and its application factory.
#include "base/main/Main.h"
#include "bx/app/BX.h"
#include "platform/arbor/app/ArkMain.h"
#include "platform/wm3/animation/RegisterAnimationFactories.h"
#include "platform/wm3/scene/RegisterSceneFactories.h"

#include <new>

extern "C" Wm3::ArkApplication* createApplication()
{
    return new (std::nothrow) BX;
}

int main()
{
    // The scenes the splash, loading screen and shader test load.
    Wm3::RegisterSceneFactories();
    Wm3::RegisterAnimationFactories();
    return Main(ArkMain, "game.log", u"ArkRunOnceMutex", false);
}
