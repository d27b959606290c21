// The game with the loading screen as its only mode, for the window tests:
// the menus and races that show the loading screen while they load are not
// part of the game yet. The loading screen is BX's own (BX::GetLoadingScreen),
// stepped with the application time, drawn by the engine's window and
// renderer.
#include "base/main/Main.h"
#include "bx/app/BX.h"
#include "platform/arbor/app/ArkMain.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/mode/Mode.h"
#include "platform/wm3/animation/RegisterAnimationFactories.h"
#include "platform/wm3/scene/RegisterSceneFactories.h"

#include <memory>
#include <new>

namespace {

class LoadingScreenMode : public Wm3::Mode
{
public:
    explicit LoadingScreenMode(BX& rkGame) : m_rkGame(rkGame) {}

    void Update(double) override
    {
        if (LoadingScreen* pkScreen = m_rkGame.GetLoadingScreen())
            pkScreen->Update(m_rkGame.GetAppTime());
    }

    void Draw() override
    {
        if (LoadingScreen* pkScreen = m_rkGame.GetLoadingScreen())
            pkScreen->Draw(m_rkGame.GetRenderer());
    }

private:
    BX& m_rkGame;
};

class LoadingScreenGame : public BX
{
public:
    bool PostStartup(Wm3::Command& rkCommand) override
    {
        const bool bStarted = BX::PostStartup(rkCommand);
        m_pkMode = std::make_unique<LoadingScreenMode>(*this);
        SetMode(m_pkMode.get());
        return bStarted;
    }

    ~LoadingScreenGame() override { SetMode(nullptr); }

private:
    std::unique_ptr<LoadingScreenMode> m_pkMode;
};

}  // namespace

extern "C" Wm3::ArkApplication* createApplication()
{
    return new (std::nothrow) LoadingScreenGame;
}

int main()
{
    Wm3::RegisterSceneFactories();
    Wm3::RegisterAnimationFactories();
    return Main(ArkMain, "game.log", u"ArkRunOnceMutex", false);
}
