#pragma once

#include "platform/wm3/math/ColorRGB.h"
#include "platform/wm3/scene/Spatial.h"

namespace Wm3 {

class Camera;
class Geometry;
class Texture;

// A rectangle of the screen in pixels from its top left corner, and the part
// of a texture shown in it (texture coordinates, v = 0 at the top).
struct ScreenRectangle
{
    float X = 0.0f, Y = 0.0f, Width = 0.0f, Height = 0.0f;
    float U0 = 0.0f, V0 = 0.0f, U1 = 1.0f, V1 = 1.0f;
};

// What the frames drawn since ResetStatistics asked of the back end.
struct RenderStatistics
{
    long long DrawCalls = 0;
    long long Triangles = 0;
    // Bytes of the textures uploaded now.
    long long TextureBytes = 0;
};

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
    // Frees what Bind made for the geometry (nothing when it holds nothing).
    virtual void Release(Geometry*) {}
    // Uploads a texture, and frees the upload. Drawing a texture binds it.
    virtual void Bind(Texture*) {}
    virtual void Release(Texture*) {}

    // Starts a picture: clears colour (to the background colour) and depth.
    virtual void ClearBuffers() {}
    // Draws part of a texture into a screen rectangle, laid over what is
    // there by its alpha times fAlpha, with no depth test; in or outside a
    // frame.
    virtual void DrawScreenImage(Texture*, const ScreenRectangle&, float /*fAlpha*/) {}
    // Saves what has been drawn so far as a PNG file; false (logged) when
    // the back end has no picture or the file cannot be written.
    virtual bool SaveScreenshot(const char*) { return false; }

    // The size of the picture in pixels.
    void SetScreenSize(int iWidth, int iHeight)
    {
        m_iScreenWidth = iWidth;
        m_iScreenHeight = iHeight;
    }
    int GetScreenWidth() const { return m_iScreenWidth; }
    int GetScreenHeight() const { return m_iScreenHeight; }

    const RenderStatistics& GetStatistics() const { return m_kStatistics; }
    void ResetStatistics()
    {
        const long long iTextureBytes = m_kStatistics.TextureBytes;
        m_kStatistics = RenderStatistics();
        m_kStatistics.TextureBytes = iTextureBytes;
    }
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
    // No frame under way; black background; no picture size.
    Renderer() : m_pkCamera(nullptr), m_iScreenWidth(0), m_iScreenHeight(0) {}

    // Back ends set the camera in BeginScene and clear it in EndScene.
    void SetCamera(Camera* pkCamera) { m_pkCamera = pkCamera; }
    RenderStatistics& Statistics() { return m_kStatistics; }

private:
    Camera* m_pkCamera;
    ColorRGB m_kBackgroundColor;
    int m_iScreenWidth;
    int m_iScreenHeight;
    RenderStatistics m_kStatistics;
};

}  // namespace Wm3
