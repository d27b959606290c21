#pragma once

#include "base/core/String.h"
#include "platform/arbor/gui/GuiElement.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/Camera.h"
#include "platform/wm3/scene/Node.h"

namespace Wm3 {

// A 3D scene shown in a dialog's rectangle ("model" in gui.xml, nothing
// shown until a scene is given), seen through a camera of the scene: the
// rectangle is the camera's view, drawn over the dialog's panel.
class GuiModel : public GuiElement
{
public:
    static const Rtti TYPE;

    GuiModel(const char* acId, float fX, float fY, float fWidth, float fHeight);
    ~GuiModel() override;

    const Rtti& GetType() const override;

    // Shows the scene through its camera of that name (nothing is drawn
    // without one); null shows nothing.
    void SetScene(Node* pkScene, const char* acCamera);
    Node* GetScene() const { return m_spkScene; }
    // Runs the scene's controllers (its animations) at the time.
    void Update(double dAppTime);

    void Draw(GuiPainter& rkPainter, float fAlpha) override;

private:
    Pointer<Node> m_spkScene;
    Camera* m_pkSceneCamera;
    // The scene camera's view widened to the whole screen, so that the
    // element's rectangle shows what the scene camera sees.
    Pointer<Camera> m_spkScreenCamera;
};

}  // namespace Wm3
