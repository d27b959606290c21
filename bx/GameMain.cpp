// The game program's entry and its application factory.
#include "base/main/Main.h"
#include "bx/RegisterGameFactories.h"
#include "bx/app/BX.h"
#include "bx/menu/MenuMode.h"
#include "platform/arbor/app/ArkMain.h"

#include <new>

extern "C" Wm3::ArkApplication* createApplication()
{
    BX* pkGame = new (std::nothrow) BX;
    if (pkGame)
        pkGame->SetMenuModeMaker([] { return std::make_unique<MenuMode>(); });
    return pkGame;
}

int main()
{
    // Static linking drops self-registering files: every stream type the
    // game loads is entered here, before the engine starts.
    RegisterGameFactories();
    return Main(ArkMain, "game.log", u"ArkRunOnceMutex", false);
}
