#pragma once

#include "tools/demo/ImageFile.h"
#include "tools/demo/TrackLayout.h"

// The part of the world a track's feature maps cover: a rectangle of whole
// metres in x and z, one pixel per metre. Pixel (column c, row r) covers
// x in [X0 + c, X0 + c + 1) and z in [Z0 + r, Z0 + r + 1); row 0 is the
// image's first (top) row. The scene's mesh "terrainmap_shape" spans
// exactly this rectangle, which is how the engine's feature maps find it.
struct MapFrame
{
    int m_iX0;
    int m_iZ0;
    int m_iWidth;
    int m_iHeight;
};

// The track's extent with a margin of 20 m, in whole metres.
MapFrame MakeMapFrame(const TrackLayout& rkLayout);

// The track-area map: 255 on the track between its walls (with half a metre
// to spare), 0 elsewhere.
Image DrawTrackArea(const TrackLayout& rkLayout, const MapFrame& rkFrame);

// Each pixel's distance in metres (chamfer 3-4, capped at 255) to the
// nearest pixel of the track area.
Image MeasureDistanceToTrack(const Image& rkTrackArea);
