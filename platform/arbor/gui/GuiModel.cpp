/*
 * Renders a 3D scene so that one camera's view fills the element's rectangle, using a second
 * camera that covers the whole screen. SetScene finds the scene's camera and makes the second one
 * of the same projection kind; Draw fits its frustum anew each time, so the element may move.
 * Without a scene and a camera found in it, Draw does nothing.
 */
#include "platform/arbor/gui/GuiModel.h"

#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/gui/GuiSystem.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/renderer/Renderer.h"
#include "platform/wm3/scene/PerspectiveCamera.h"

namespace Wm3 {

const Rtti GuiModel::TYPE("Wm3.GuiModel", &GuiElement::TYPE);

GuiModel::GuiModel(const char* acId, float fX, float fY, float fWidth, float fHeight)
    : GuiElement(acId, fX, fY, fWidth, fHeight), m_pkSceneCamera(nullptr)
{
}

GuiModel::~GuiModel() = default;

const Rtti& GuiModel::GetType() const
{
    return TYPE;
}

void GuiModel::SetScene(Node* pkScene, const char* acCamera)
{
    // The camera below is a plain pointer to an object of this scene, so it must stay in the scene
    // while it is in use.
    m_spkScene = pkScene;
    m_pkSceneCamera = pkScene && acCamera
                          ? DynamicCast<Camera>(pkScene->GetObjectByName(acCamera))
                          : nullptr;
    m_spkScreenCamera = nullptr;
    if (!m_pkSceneCamera)
        return;
    m_spkScreenCamera = m_pkSceneCamera->IsPerspective() ? new PerspectiveCamera() : new Camera();
    // Draw reads the camera's world position and axes, which must be valid even if Update has not
    // run yet.
    m_spkScene->UpdateGS(0.0);
    m_spkScene->UpdateRS();
}

void GuiModel::Update(double dAppTime)
{
    if (m_spkScene)
        m_spkScene->UpdateGS(dAppTime);
}

void GuiModel::Draw(GuiPainter&, float)
{
    ArkSystem* pkSystem = ArkSystem::mpSystem;
    Renderer* pkRenderer = pkSystem ? pkSystem->GetRenderer() : nullptr;
    if (!pkRenderer || !m_spkScene || !m_spkScreenCamera || !IsVisible() || GetWidth() <= 0.0f ||
        GetHeight() <= 0.0f)
        return;
    // The scene camera's height of view over the rectangle, its width from
    // the rectangle's shape, then both carried out to the screen's edges.
    const float fScreenWidth = static_cast<float>(pkSystem->GetScreenWidth());
    const float fScreenHeight = static_cast<float>(pkSystem->GetScreenHeight());
    // View units per pixel: a view 1 high over a rectangle 100 high gives 0.01. If the rectangle's
    // centre is at pixel 400 and fCentreR is 0, fLeft is -4, and a screen 1280 wide ends at 8.8.
    const float fPerPixel = (m_pkSceneCamera->GetUMax() - m_pkSceneCamera->GetUMin()) / GetHeight();
    const float fCentreU = 0.5f * (m_pkSceneCamera->GetUMax() + m_pkSceneCamera->GetUMin());
    const float fCentreR = 0.5f * (m_pkSceneCamera->GetRMax() + m_pkSceneCamera->GetRMin());
    const float fLeft = fCentreR - fPerPixel * (GetScreenX() + 0.5f * GetWidth());
    // Screen y grows downwards and the camera's up axis upwards, hence the plus.
    const float fTop = fCentreU + fPerPixel * (GetScreenY() + 0.5f * GetHeight());
    m_spkScreenCamera->SetFrustum(fLeft, fLeft + fPerPixel * fScreenWidth, fTop - fPerPixel * fScreenHeight, fTop,
                                  m_pkSceneCamera->GetDMin(), m_pkSceneCamera->GetDMax());
    m_spkScreenCamera->SetLocation(m_pkSceneCamera->GetWorldLocation());
    m_spkScreenCamera->SetAxes(m_pkSceneCamera->GetWorldRight(), m_pkSceneCamera->GetWorldUp(),
                               m_pkSceneCamera->GetWorldDirection());
    m_spkScreenCamera->UpdateGS();
    if (pkRenderer->BeginScene(m_spkScreenCamera))
    {
        pkRenderer->DrawScene(m_spkScene);
        pkRenderer->EndScene();
    }
}

}  // namespace Wm3
