#pragma once

#include <vector>

#include "platform/wm3/math/ColorRGB.h"
#include "platform/wm3/scene/Geometry.h"

namespace Wm3 {

// A list of coloured line segments for debug drawing, in the batch's model
// coordinates: the vertices are the segments' end points in pairs. Stream
// part (after Geometry's): the colours (count, three floats each), one per
// segment; the vertex count must be twice the colour count.
class LineBatch : public Geometry
{
public:
    static const Rtti TYPE;
    static Object* Factory(Stream& rkStream);

    // No segments.
    LineBatch();

    const Rtti& GetType() const override;

    // Removes every segment.
    void Reset();
    // Appends the segment from rkStart to rkEnd.
    void AddLine(const Vector3<float>& rkStart, const Vector3<float>& rkEnd, const ColorRGB& rkColor);

    int GetLineQuantity() const { return static_cast<int>(m_kColors.size()); }
    // Segment i; false (zero values) outside 0 .. quantity - 1.
    bool GetLine(int i, Vector3<float>& rkStart, Vector3<float>& rkEnd, ColorRGB& rkColor) const;

    void Load(Stream& rkStream, Stream::Link* pkLink) override;
    void Save(Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

private:
    std::vector<ColorRGB> m_kColors;
};

}  // namespace Wm3
