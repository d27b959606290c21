#pragma once

#include "platform/wm3/math/ColorRGB.h"
#include "platform/wm3/scene/Spatial.h"

namespace Wm3 {

class Camera;
class Geometry;

// What the scene graph asks of a renderer. A frame is drawn between
// BeginScene and EndScene: DrawScene walks a subtree (Spatial::OnDraw) and
// hands each geometry that is not force-culled to Draw. Bind prepares a
// geometry's resources ahead of drawing (Spatial::Bind); resources may be
// loaded in the background, which IsLoadingFinished and ProcessLoading
// drive.
//
// Everything is inline or pure: the scene library calls renderers without
// linking any renderer library.
class Renderer
{
public:
    virtual ~Renderer() = default;

    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The back end's type code: 1 for a renderer that draws with the fixed
    // function set only (the null renderer answers 1).
    virtual int GetType() const = 0;

    // Starts a frame seen from pkCamera. False (with no frame begun, so no
    // EndScene) when drawing cannot go on, always for a null camera.
    virtual bool BeginScene(Camera* pkCamera) = 0;
    // Ends the frame BeginScene began.
    virtual void EndScene() = 0;

    // Draws the subtree in the frame begun; outside a frame nothing.
    void DrawScene(Spatial* pkScene)
    {
        if (pkScene && m_pkCamera)
            pkScene->OnDraw(*this);
    }

    // One geometry of the frame.
    virtual void Draw(Geometry* pkGeometry) = 0;
    // Prepares the geometry's resources.
    virtual void Bind(Geometry* pkGeometry) = 0;
    // Completes the work handed to the back end so far.
    virtual void FinishPendingWork() = 0;
    // Background loading of bound resources: finished, and one turn of it.
    virtual bool IsLoadingFinished() const = 0;
    virtual void ProcessLoading() = 0;

    // The camera of the frame under way, or null.
    Camera* GetCamera() const { return m_pkCamera; }

    void SetBackgroundColor(const ColorRGB& rkColor) { m_kBackgroundColor = rkColor; }
    const ColorRGB& GetBackgroundColor() const { return m_kBackgroundColor; }

protected:
    // No frame under way; black background.
    Renderer() : m_pkCamera(nullptr) {}

    // Back ends set the camera in BeginScene and clear it in EndScene.
    void SetCamera(Camera* pkCamera) { m_pkCamera = pkCamera; }

private:
    Camera* m_pkCamera;
    ColorRGB m_kBackgroundColor;
};

}  // namespace Wm3
