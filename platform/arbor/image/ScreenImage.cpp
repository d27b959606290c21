/*
 * Draws a sliced picture into a screen rectangle and a node's subtree over it. Bind readies the
 * node and queues a task: its first function loads into a separate picture, its second moves the
 * result into the one Draw reads. Until then Draw shows just the subtree. The camera's frustum is
 * set at each draw of the subtree, as it depends on the screen's size and the rectangle.
 */
#include "platform/arbor/image/ScreenImage.h"

#include "base/log/Log.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/loading/TaskManager.h"
#include "platform/wm3/renderer/Renderer.h"

namespace Wm3 {

ScreenImage::ScreenImage(const SlicedFileImageDefinition& rkDefinition, int iX, int iY, int iWidth, int iHeight,
                         int iSliceSize)
    : m_kDefinition(rkDefinition), m_iX(iX), m_iY(iY), m_iWidth(iWidth), m_iHeight(iHeight),
      m_iSliceSize(iSliceSize), m_fAlpha(1.0f), m_spkNode(new Node), m_spkCamera(new Camera),
      m_pkPicture(std::make_shared<SlicedFileImageDefinition::Picture>())
{
    // Looking along +z with y down the screen: the node's space maps onto the
    // rectangle once the frustum is set for the screen's size (Draw).
    m_spkCamera->SetLocation(Vector3<float>(0.0f, 0.0f, -1.0f));
    m_spkCamera->SetAxes(Vector3<float>(1.0f, 0.0f, 0.0f), Vector3<float>(0.0f, -1.0f, 0.0f),
                         Vector3<float>(0.0f, 0.0f, 1.0f));
    m_spkCamera->UpdateGS();
}

ScreenImage::~ScreenImage() = default;

void ScreenImage::Bind(Renderer* pkRenderer)
{
    // Done before the system check, so the subtree is ready even when the picture cannot be
    // loaded.
    m_spkNode->Bind(pkRenderer, nullptr);
    m_spkNode->UpdateGS();
    m_spkNode->UpdateRS();
    ArkSystem* pkSystem = ArkSystem::mpSystem;
    if (!pkSystem)
    {
        LogError("no engine system to load the screen image %s with", static_cast<const char*>(m_kDefinition.GetFile()));
        return;
    }
    // The task works on copies and never on this object, which may be gone by the time it runs.
    const SlicedFileImageDefinition kDefinition = m_kDefinition;
    const int iSliceSize = m_iSliceSize;
    const FileIO& rkFiles = pkSystem->GetFileIO();
    // Filled by the loading function alone, so Draw never sees a half-loaded picture in
    // m_pkPicture.
    auto pkLoaded = std::make_shared<SlicedFileImageDefinition::Picture>();
    std::weak_ptr<SlicedFileImageDefinition::Picture> pkTarget = m_pkPicture;
    // The renderer lives as long as the system and its task manager.
    pkSystem->GetTaskManager().Add([kDefinition, iSliceSize, &rkFiles, pkLoaded] { *pkLoaded = kDefinition.Load(rkFiles, iSliceSize); },
                                   [pkLoaded, pkTarget, pkRenderer] {
                                       // The lock fails once the ScreenImage is destroyed, and the
                                       // loaded picture is then dropped.
                                       const auto pkPicture = pkTarget.lock();
                                       if (!pkPicture)
                                           return;
                                       *pkPicture = std::move(*pkLoaded);
                                       if (pkRenderer)
                                       {
                                           for (const SlicedFileImageDefinition::Slice& rkSlice : pkPicture->m_kSlices)
                                               pkRenderer->Bind(rkSlice.m_spkTexture);
                                       }
                                   });
}

void ScreenImage::Draw(Renderer* pkRenderer)
{
    if (!pkRenderer)
        return;
    const SlicedFileImageDefinition::Picture& rkPicture = *m_pkPicture;
    // Keeps the divisions below from a zero picture size.
    if (rkPicture.m_iWidth > 0 && rkPicture.m_iHeight > 0)
    {
        // A picture 1024 wide in a rectangle 512 wide scales by 0.5: with the rectangle at X 10, a
        // slice at 256 of width 256 lands at 138 with width 128.
        const float fScaleX = static_cast<float>(m_iWidth) / static_cast<float>(rkPicture.m_iWidth);
        const float fScaleY = static_cast<float>(m_iHeight) / static_cast<float>(rkPicture.m_iHeight);
        for (const SlicedFileImageDefinition::Slice& rkSlice : rkPicture.m_kSlices)
        {
            ScreenRectangle kRectangle;
            kRectangle.X = static_cast<float>(m_iX) + static_cast<float>(rkSlice.m_iX) * fScaleX;
            kRectangle.Y = static_cast<float>(m_iY) + static_cast<float>(rkSlice.m_iY) * fScaleY;
            kRectangle.Width = static_cast<float>(rkSlice.m_iWidth) * fScaleX;
            kRectangle.Height = static_cast<float>(rkSlice.m_iHeight) * fScaleY;
            pkRenderer->DrawScreenImage(rkSlice.m_spkTexture, kRectangle, m_fAlpha);
        }
    }
    // An empty node needs no scene, and a rectangle without width or height would divide by zero
    // in the frustum.
    if (m_spkNode->GetUsed() == 0 || m_iWidth <= 0 || m_iHeight <= 0)
        return;
    const float fW = static_cast<float>(pkRenderer->GetScreenWidth());
    const float fH = static_cast<float>(pkRenderer->GetScreenHeight());
    const float fX = static_cast<float>(m_iX), fY = static_cast<float>(m_iY);
    const float fWidth = static_cast<float>(m_iWidth), fHeight = static_cast<float>(m_iHeight);
    // The bounds are the screen's edges measured in rectangle sizes from its top left corner. On
    // an 800 by 600 screen, a rectangle at (200, 150) of 400 by 300 gives -0.5, 1.5, -1.5 and 0.5.
    // Top is positive because the camera's up vector is -y. From the camera at z -1, depths 0.5 to
    // 1.5 show node z from -0.5 to 0.5.
    m_spkCamera->SetFrustum(-fX / fWidth, (fW - fX) / fWidth, -(fH - fY) / fHeight, fY / fHeight, 0.5f, 1.5f);
    m_spkNode->UpdateRS();
    // EndScene is called only when BeginScene succeeded.
    if (pkRenderer->BeginScene(m_spkCamera))
    {
        pkRenderer->DrawScene(m_spkNode);
        pkRenderer->EndScene();
    }
}

// Affects the node's subtree only; the slices are placed from the rectangle in Draw.
void ScreenImage::Update(double dTime)
{
    m_spkNode->UpdateGS(dTime);
}

}  // namespace Wm3
