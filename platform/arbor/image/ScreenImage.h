#pragma once

#include <memory>

#include "platform/arbor/image/SlicedFileImageDefinition.h"
#include "platform/wm3/scene/Camera.h"
#include "platform/wm3/scene/Node.h"

namespace Wm3 {

class Renderer;

// A picture on the screen: a sliced picture file drawn into a rectangle of
// the screen (pixels from the top left corner) with an alpha, and a node for
// things drawn over it. The node's space is the rectangle's: x from 0 at its
// left to 1 at its right, y from 0 at its top to 1 at its bottom, seen
// straight on without perspective.
class ScreenImage
{
public:
    // The picture of rkDefinition in the rectangle (iX, iY, iWidth,
    // iHeight), cut into slices of at most iSliceSize pixels a side. Alpha 1.
    ScreenImage(const SlicedFileImageDefinition& rkDefinition, int iX, int iY, int iWidth, int iHeight,
                int iSliceSize);
    virtual ~ScreenImage();

    ScreenImage(const ScreenImage&) = delete;
    ScreenImage& operator=(const ScreenImage&) = delete;

    // Loads the picture through the engine's file access (as a task of the
    // engine's task manager, so the textures reach the renderer when the
    // task completes on the main thread) and binds the node's subtree.
    virtual void Bind(Renderer* pkRenderer);
    // Draws the slices loaded so far, then the node's subtree.
    virtual void Draw(Renderer* pkRenderer);
    // The node's geometric-state update at dTime.
    virtual void Update(double dTime);

    void SetAlpha(float fAlpha) { m_fAlpha = fAlpha; }
    float GetAlpha() const { return m_fAlpha; }

    Node* GetNode() const { return m_spkNode; }
    const SlicedFileImageDefinition& GetDefinition() const { return m_kDefinition; }
    // The picture once loaded (no slices before).
    const SlicedFileImageDefinition::Picture& GetPicture() const { return *m_pkPicture; }

private:
    SlicedFileImageDefinition m_kDefinition;
    int m_iX, m_iY, m_iWidth, m_iHeight, m_iSliceSize;
    float m_fAlpha;
    Pointer<Node> m_spkNode;
    Pointer<Camera> m_spkCamera;
    // Shared with a loading task, which fills it only while the image lives.
    std::shared_ptr<SlicedFileImageDefinition::Picture> m_pkPicture;
};

}  // namespace Wm3
