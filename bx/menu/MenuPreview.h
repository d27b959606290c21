#pragma once

#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/Node.h"

class BikeMaster;

namespace Wm3 {
class GuiDialog;
class GuiModel;
}

// The turning bike with its rider in a dialog's model element "biker": a
// copy of the bike with both riders, the rider of the other gender hidden,
// lit from its camera "cam_guiShape", playing the menu animations.
class MenuPreview
{
public:
    static constexpr const char* MODEL_ID = "biker";
    static constexpr const char* CAMERA = "cam_guiShape";

    MenuPreview();
    ~MenuPreview();

    // Builds the preview in the dialog's model element for the gender (0
    // male, 1 female); nothing without the element or the bike master.
    void Build(Wm3::GuiDialog* pkDialog, const BikeMaster* pkMaster, int iGender);
    // Shows the rider of the gender and hides the other.
    void ShowGender(int iGender);
    // Advances the animations to the application time.
    void Update(double dAppTime);
    // Stops the animations and lets go of the copy.
    void Release();

    Wm3::GuiModel* GetModel() const { return mpModel; }
    Wm3::Node* GetPreviewNode() const { return mpPreviewNode; }

private:
    Wm3::GuiModel* mpModel;
    Wm3::Pointer<Wm3::Spatial> mpMaleRider;
    Wm3::Pointer<Wm3::Spatial> mpFemaleRider;
    Wm3::Pointer<Wm3::Node> mpPreviewNode;
};
