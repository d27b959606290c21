/*
 * Records calls instead of drawing: the drawn list restarts in BeginScene, while the counters run
 * on for the renderer's lifetime.
 */
#include "platform/wm3/renderer/NullRenderer.h"

namespace Wm3 {

NullRenderer::NullRenderer() : m_iFrames(0), m_iBinds(0), m_iFinishes(0) {}

bool NullRenderer::BeginScene(Camera* pkCamera)
{
    if (!pkCamera)
        return false;
    SetCamera(pkCamera);
    m_kDrawn.clear();
    return true;
}

void NullRenderer::EndScene()
{
    // Without a frame under way, as after a refused BeginScene, an EndScene is not counted.
    if (GetCamera())
        ++m_iFrames;
    SetCamera(nullptr);
}

void NullRenderer::Draw(Geometry* pkGeometry)
{
    m_kDrawn.push_back(pkGeometry);
}

void NullRenderer::Bind(Geometry*)
{
    ++m_iBinds;
}

void NullRenderer::ClearBuffers()
{
    m_kScreenImages.clear();
}

void NullRenderer::DrawScreenImage(Texture* pkTexture, const ScreenRectangle& rkRectangle, float fAlpha)
{
    m_kScreenImages.push_back({pkTexture, rkRectangle, fAlpha});
}

void NullRenderer::FinishPendingWork()
{
    ++m_iFinishes;
}

}  // namespace Wm3
