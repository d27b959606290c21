/*
 * Supplies the ground, meshes and pictures that the scenery tests are built on.
 */
#include "tests/platform/arbor/scenery/SceneryFixtures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

bool GroundPlane::FindHit(const Wm3::Vector3f& rkFrom, const Wm3::Vector3f& rkTo, Wm3::Vector3f& rkPoint,
                          Wm3::Vector3f& rkNormal) const
{
    const float fFrom = rkFrom.Y() - m_fHeight, fTo = rkTo.Y() - m_fHeight;
    // Only a segment that comes down to the plane from above or from on it counts. The last test
    // also keeps a level segment on the plane from dividing by zero below.
    if (fFrom < 0.0f || fTo > 0.0f || fFrom == fTo)
        return false;
    // From 3 above to 1 below, the share is 3 / 4, so the hit lies three quarters along.
    const float fShare = fFrom / (fFrom - fTo);
    rkPoint = rkFrom + (rkTo - rkFrom) * fShare;
    rkNormal = Wm3::Vector3f(0.0f, 1.0f, 0.0f);
    // Beside the strip the result is false, but rkPoint and rkNormal have been written by then.
    return std::fabs(rkPoint.X()) < m_fHalfWidth;
}

Wm3::Pointer<Wm3::TriMesh> MakeGroundMesh(float fX0, float fZ0, float fX1, float fZ1)
{
    // The corners are ordered so that both triangles face up when x1 > x0 and z1 > z0.
    return new Wm3::TriMesh({Wm3::Vector3f(fX0, 0, fZ0), Wm3::Vector3f(fX0, 0, fZ1), Wm3::Vector3f(fX1, 0, fZ1),
                             Wm3::Vector3f(fX1, 0, fZ0)},
                            {0, 1, 2, 0, 2, 3});
}

std::string WritePicture(const std::string& rkPath, int iWidth, const std::vector<unsigned char>& rkRed)
{
    const int iHeight = static_cast<int>(rkRed.size()) / iWidth;
    SDL_Surface* pkSurface = SDL_CreateRGBSurfaceWithFormat(0, iWidth, iHeight, 24, SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < iHeight; ++y)
    {
        // Rows are found by the pitch because SDL may pad them beyond three bytes a pixel.
        auto* pucRow = static_cast<unsigned char*>(pkSurface->pixels) + y * pkSurface->pitch;
        for (int x = 0; x < iWidth; ++x)
        {
            pucRow[3 * x] = rkRed[static_cast<size_t>(y * iWidth + x)];
            pucRow[3 * x + 1] = 0;
            pucRow[3 * x + 2] = 0;
        }
    }
    IMG_SavePNG(pkSurface, rkPath.c_str());
    SDL_FreeSurface(pkSurface);
    return rkPath;
}
