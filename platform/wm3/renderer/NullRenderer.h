#pragma once

#include <vector>

#include "platform/wm3/renderer/Renderer.h"

namespace Wm3 {

// A renderer that draws nothing and counts what it is asked to do, for
// headless runs and tests. Its loading is always finished.
class NullRenderer : public Renderer
{
public:
    NullRenderer();

    // 1: it draws nothing beyond the fixed function set.
    int GetType() const override { return 1; }

    using Renderer::Bind;
    using Renderer::Release;

    bool BeginScene(Camera* pkCamera) override;
    void EndScene() override;
    void Draw(Geometry* pkGeometry) override;
    void Bind(Geometry* pkGeometry) override;
    void FinishPendingWork() override;
    // Forgets the screen images drawn so far.
    void ClearBuffers() override;
    void DrawScreenImage(Texture* pkTexture, const ScreenRectangle& rkRectangle, float fAlpha) override;
    bool IsLoadingFinished() const override { return true; }
    void ProcessLoading() override {}

    // Frames ended, geometries bound, and the geometries drawn in the
    // current (or else the last) frame in drawing order.
    int GetFrameQuantity() const { return m_iFrames; }
    int GetBindQuantity() const { return m_iBinds; }
    int GetFinishQuantity() const { return m_iFinishes; }
    const std::vector<const Geometry*>& GetDrawn() const { return m_kDrawn; }

    // The screen images drawn since the last ClearBuffers, in order.
    struct ScreenImageDrawn
    {
        const Texture* m_pkTexture;
        ScreenRectangle m_kRectangle;
        float m_fAlpha;
    };
    const std::vector<ScreenImageDrawn>& GetScreenImagesDrawn() const { return m_kScreenImages; }

private:
    int m_iFrames;
    int m_iBinds;
    int m_iFinishes;
    std::vector<const Geometry*> m_kDrawn;
    std::vector<ScreenImageDrawn> m_kScreenImages;
};

}  // namespace Wm3
