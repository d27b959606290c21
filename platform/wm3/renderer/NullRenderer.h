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

    bool BeginScene(Camera* pkCamera) override;
    void EndScene() override;
    void Draw(Geometry* pkGeometry) override;
    void Bind(Geometry* pkGeometry) override;
    void FinishPendingWork() override;
    bool IsLoadingFinished() const override { return true; }
    void ProcessLoading() override {}

    // Frames ended, geometries bound, and the geometries drawn in the
    // current (or else the last) frame in drawing order.
    int GetFrameQuantity() const { return m_iFrames; }
    int GetBindQuantity() const { return m_iBinds; }
    int GetFinishQuantity() const { return m_iFinishes; }
    const std::vector<const Geometry*>& GetDrawn() const { return m_kDrawn; }

private:
    int m_iFrames;
    int m_iBinds;
    int m_iFinishes;
    std::vector<const Geometry*> m_kDrawn;
};

}  // namespace Wm3
