/*
 * Runs a small test scene as a mode of the application. The first Update that finds a system and
 * an application builds the scene; from then on Update moves the debug camera, brings the node
 * tree to the application time and counts frames, while Draw renders the tree through that same
 * camera. The root pointer is shared by building, updating and drawing, and it stays null when the
 * bike cannot be loaded, in which case Update leaves the tree out.
 */
#include "bx/app/ShaderTestMode.h"

#include "base/core/FloatToInt.h"
#include "base/log/Log.h"
#include "platform/arbor/app/ArkApplication.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/loading/StreamLoader.h"
#include "platform/wm3/animation/Animation.h"
#include "platform/wm3/animation/Bone.h"
#include "platform/wm3/renderer/Renderer.h"
#include "platform/wm3/scene/Light.h"
#include "platform/wm3/scene/MaterialState.h"

namespace {

const char* const DETACHED_CHILDREN[] = {"bike",    "bike_main_mesh", "bike_pedal", "bike_alpha_and_cull_group",
                                         "biker_female", "bike_collisionbox_mesh"};

// The first object of the object file, loaded at once; null (logged) when
// the file holds none.
Wm3::Object* LoadFirstObject(const char* acPath, std::shared_ptr<Wm3::StreamLoader>& rpkLoader)
{
    // The loader goes back through the reference, so it is still alive while the caller works with
    // the raw pointer returned here.
    rpkLoader = Wm3::StreamLoader::Load(acPath, Wm3::ArkSystem::mpSystem->GetFileIO());
    Wm3::Object* pkFirst = rpkLoader->GetObjectAt(0);
    if (!pkFirst)
        Wm3::LogError("shader test: %s holds no object", acPath);
    return pkFirst;
}

}  // namespace

ShaderTestMode::ShaderTestMode()
    : mSceneBuilt(false), mDebugCamera(1.0f, 400.0f), mFramesCounted(0), mLastSecondLogged(0)
{
}

ShaderTestMode::~ShaderTestMode() = default;

void ShaderTestMode::Update(double dFrameTime)
{
    Mode::Update(dFrameTime);
    Wm3::ArkSystem* pkSystem = Wm3::ArkSystem::mpSystem;
    if (!pkSystem || !pkSystem->GetApplication())
        return;
    if (!mSceneBuilt)
    {
        // Set before the build, so a scene that fails to load is reported once and not tried again
        // on every frame.
        mSceneBuilt = true;
        BuildScene();
    }
    mDebugCamera.Update(dFrameTime);
    const double dAppTime = pkSystem->GetApplication()->GetAppTime();
    if (mRoot)
    {
        // Transforms and animation come first, then the render states; the second call carries the
        // material and light set in BuildScene down to the geometry.
        mRoot->UpdateGS(dAppTime, true);
        mRoot->UpdateRS();
    }
    if (dAppTime > mLastSecondLogged + 1)
    {
        // Only the whole second is kept, so the limit does not drift: a log at 12.4 s stores 12,
        // and the next one comes as soon as the time passes 13.
        mLastSecondLogged = FloatToInt(dAppTime);
        Wm3::LogInfo("fps: %d", mFramesCounted);
        mFramesCounted = 0;
    }
    // Counted after the log, so the frame that writes the line belongs to the next second.
    ++mFramesCounted;
}

void ShaderTestMode::Draw()
{
    Wm3::Renderer* pkRenderer = Wm3::ArkSystem::mpSystem ? Wm3::ArkSystem::mpSystem->GetRenderer() : nullptr;
    // EndScene runs only after a BeginScene that succeeded.
    if (pkRenderer && pkRenderer->BeginScene(mDebugCamera.GetCamera()))
    {
        pkRenderer->DrawScene(mRoot);
        pkRenderer->EndScene();
    }
}

void ShaderTestMode::BuildScene()
{
    // Update has tested the system pointer before it calls this, which is why it is used without a
    // test here and in LoadFirstObject.
    std::shared_ptr<Wm3::StreamLoader> pkBikeLoader;
    Wm3::Object* pkBike = LoadFirstObject("scene/bike", pkBikeLoader);
    if (!pkBike || !pkBike->GetType().IsDerived(Wm3::Node::TYPE))
    {
        Wm3::LogError("shader test: scene/bike has no scene root: nothing is shown");
        return;
    }
    mRoot = static_cast<Wm3::Node*>(pkBike);
    for (const char* acName : DETACHED_CHILDREN)
    {
        if (Wm3::Spatial* pkChild = mRoot->GetChild(Wm3::String(acName)))
            mRoot->DetachChild(pkChild);
    }

    std::shared_ptr<Wm3::StreamLoader> pkAnimationLoader;
    Wm3::Object* pkAnimation = LoadFirstObject("scene/ani_biker_down2", pkAnimationLoader);
    // The clip needs both the animation object and a bone that has a mixer; if either is absent,
    // the scene is still built, without it. It is only registered here, not started.
    Wm3::Object* pkBone = mRoot->GetObjectByName("bkn_c");
    if (pkAnimation && pkAnimation->GetType().IsDerived(Wm3::Animation::TYPE) && pkBone &&
        pkBone->GetType().IsDerived(Wm3::Bone::TYPE) && static_cast<Wm3::Bone*>(pkBone)->GetMixer())
        static_cast<Wm3::Bone*>(pkBone)->GetMixer()->RegisterAnimation(static_cast<Wm3::Animation*>(pkAnimation));

    Wm3::Object* pkRider = mRoot->GetObjectByName("biker_maleShape");
    if (pkRider && pkRider->GetType().IsDerived(Wm3::Spatial::TYPE))
    {
        auto* pkMaterial = new Wm3::MaterialState;
        pkMaterial->Diffuse = Wm3::ColorRGBA(0.0f, 1.0f, 1.0f, 1.0f);
        pkMaterial->Specular = Wm3::ColorRGBA(1.0f, 0.0f, 0.0f, 1.0f);
        pkMaterial->Shininess = 16.0f;
        static_cast<Wm3::Spatial*>(pkRider)->SetGlobalState(pkMaterial);
    }

    Wm3::Camera* pkCamera = mDebugCamera.GetCamera();
    pkCamera->SetLocation(Wm3::Vector3<float>(0.0f, 0.0f, 5.0f));
    // The view is 1.1 wide and 0.825 high at distance 1, a ratio of 4:3, and opens about 58
    // degrees horizontally.
    pkCamera->SetFrustum(-0.55f, 0.55f, -0.4125f, 0.4125f, 1.0f, 1000.0f);
    mRoot->AttachChild(pkCamera);

    auto* pkLight = new Wm3::Light(Wm3::Light::LT_DIRECTIONAL);
    pkLight->Direction = Wm3::Vector3<float>(0.0f, -1.0f, 0.0f);
    pkLight->Diffuse = Wm3::ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f);
    pkLight->Specular = Wm3::ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f);
    mRoot->SetLight(pkLight);

    Wm3::Renderer* pkRenderer = Wm3::ArkSystem::mpSystem->GetRenderer();
    if (pkRenderer)
        pkRenderer->SetBackgroundColor(Wm3::ColorRGB(0.3f, 0.3f, 0.5f));
    // Bound last, when the material, camera and light are already part of the tree.
    mRoot->Bind(pkRenderer, nullptr);
}
