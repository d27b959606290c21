/*
 * Puts an animated copy of the bike and its riders into a dialog's model element. Build clears an
 * earlier preview, copies the bike, sets material, rider and light, starts the animations and
 * gives the scene to the model; Update advances it through the model, and Release takes it down
 * again. The model pointer is a plain one that Release still calls through, so Release must run
 * while the dialog's element exists.
 */
#include "bx/menu/MenuPreview.h"

#include "bx/app/BikeMaster.h"
#include "platform/arbor/gui/GuiModel.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/wm3/animation/Bone.h"
#include "platform/wm3/animation/Mixer.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/scene/Camera.h"
#include "platform/wm3/scene/Light.h"
#include "platform/wm3/scene/MaterialState.h"

#include <cstring>

namespace {

// The menu animation on the mixer of the bone, started (looping, full
// weight) or stopped.
void PlayMenuAnimation(Wm3::Node* pkRoot, const char* acBone, const char* acAnimation, bool bStart)
{
    // A null root or a missing bone leaves the mixer null and the loop does not run, so Release
    // can call this when nothing was built.
    Wm3::Bone* pkBone = pkRoot ? Wm3::DynamicCast<Wm3::Bone>(pkRoot->GetObjectByName(acBone)) : nullptr;
    Wm3::Mixer* pkMixer = pkBone ? pkBone->GetMixer() : nullptr;
    for (int i = 0; pkMixer && i < pkMixer->GetAnimationQuantity(); ++i)
    {
        // The loop goes on after a match, so every clip of that name is switched.
        if (std::strcmp(pkMixer->GetAnimation(i)->GetName(), acAnimation) != 0)
            continue;
        if (bStart)
            pkMixer->StartAnimation(i, true, 1.0f, 0.0f, 1.0f, 0.0f);
        else
            pkMixer->StopAnimation(i);
    }
}

}  // namespace

MenuPreview::MenuPreview() : mpModel(nullptr) {}

MenuPreview::~MenuPreview()
{
    Release();
}

void MenuPreview::Build(Wm3::GuiDialog* pkDialog, const BikeMaster* pkMaster, int iGender)
{
    Release();
    mpModel = pkDialog ? static_cast<Wm3::GuiModel*>(pkDialog->GetElementByID(MODEL_ID, Wm3::GuiModel::TYPE)) : nullptr;
    if (!mpModel || !pkMaster || !pkMaster->Exists())
        return;
    mpPreviewNode = pkMaster->CopyBikeNode(BikeMaster::BOTH, false);
    if (!mpPreviewNode)
        return;
    mpPreviewNode->SetName("biker_menu_root");
    mpFemaleRider = Wm3::DynamicCast<Wm3::Spatial>(mpPreviewNode->GetObjectByName("biker_female"));
    mpMaleRider = Wm3::DynamicCast<Wm3::Spatial>(mpPreviewNode->GetObjectByName("biker_male"));

    auto* pkMaterial = new Wm3::MaterialState();
    pkMaterial->Ambient = Wm3::ColorRGBA(0.7f, 0.7f, 0.7f, 1.0f);
    pkMaterial->Diffuse = Wm3::ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f);
    pkMaterial->Specular = Wm3::ColorRGBA(0.8f, 0.8f, 0.7f, 1.0f);
    pkMaterial->Shininess = 40.0f;
    mpPreviewNode->SetGlobalState(pkMaterial);
    ShowGender(iGender);

    // A white light shining from the camera towards the bike.
    mpPreviewNode->UpdateGS(0.0);
    if (auto* pkCamera = Wm3::DynamicCast<Wm3::Camera>(mpPreviewNode->GetObjectByName(CAMERA)))
    {
        auto* pkLight = new Wm3::Light(Wm3::Light::LT_DIRECTIONAL);
        pkLight->Ambient = Wm3::ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f);
        pkLight->Diffuse = Wm3::ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f);
        pkLight->Specular = Wm3::ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f);
        // The world location is current because of the UpdateGS above. Negated, it points from the
        // camera to the origin: a camera at (0, 0, 5) gives the direction (0, 0, -1).
        Wm3::Vector3<float> kDirection = -pkCamera->GetWorldLocation();
        kDirection.Normalize();
        pkLight->Direction = kDirection;
        mpPreviewNode->SetLight(pkLight);
    }
    PlayMenuAnimation(mpPreviewNode, "bkn_c", "ani_biker_menu", true);
    PlayMenuAnimation(mpPreviewNode, "bike", "ani_bike_menu", true);
    mpModel->SetScene(mpPreviewNode, CAMERA);
}

void MenuPreview::ShowGender(int iGender)
{
    // Only 1 selects the female rider; any other value shows the male one. ForceCull hides, so 1
    // sets it to false here and to true on the male rider.
    if (mpFemaleRider)
        mpFemaleRider->ForceCull = iGender != 1;
    if (mpMaleRider)
        mpMaleRider->ForceCull = iGender == 1;
}

void MenuPreview::Update(double dAppTime)
{
    if (mpModel)
        mpModel->Update(dAppTime);
}

void MenuPreview::Release()
{
    // The animations are stopped first, since finding their bones needs the node. The model then
    // gives up the scene before the pointers to the copy are cleared.
    PlayMenuAnimation(mpPreviewNode, "bkn_c", "ani_biker_menu", false);
    PlayMenuAnimation(mpPreviewNode, "bike", "ani_bike_menu", false);
    if (mpModel)
        mpModel->SetScene(nullptr, nullptr);
    mpModel = nullptr;
    mpMaleRider = nullptr;
    mpFemaleRider = nullptr;
    mpPreviewNode = nullptr;
}
