/*
 * Collects coloured segments by storing end points as the base class's vertices and one colour per
 * segment beside them. The vertex count must stay twice the colour count: AddLine and Reset change
 * both together, Load checks it, and GetLine relies on it for its indexing.
 */
#include "platform/wm3/scene/LineBatch.h"

#include "platform/wm3/scene/StreamValues.h"

namespace Wm3 {

const Rtti LineBatch::TYPE("Wm3.LineBatch", &Geometry::TYPE);

Object* LineBatch::Factory(Stream& rkStream)
{
    LineBatch* pkObject = new LineBatch;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

LineBatch::LineBatch() = default;

const Rtti& LineBatch::GetType() const
{
    return TYPE;
}

void LineBatch::Reset()
{
    SetVertices({});
    m_kColors.clear();
}

void LineBatch::AddLine(const Vector3<float>& rkStart, const Vector3<float>& rkEnd, const ColorRGB& rkColor)
{
    // The start goes in before the end, since GetLine tells them apart by position alone.
    AppendVertex(rkStart);
    AppendVertex(rkEnd);
    m_kColors.push_back(rkColor);
}

bool LineBatch::GetLine(int i, Vector3<float>& rkStart, Vector3<float>& rkEnd, ColorRGB& rkColor) const
{
    if (i < 0 || i >= GetLineQuantity())
    {
        rkStart = rkEnd = Vector3<float>();
        rkColor = ColorRGB();
        return false;
    }
    // Segment i owns vertices 2i and 2i + 1, so segment 3 reads vertices 6 and 7.
    rkStart = GetVertices()[2 * static_cast<size_t>(i)];
    rkEnd = GetVertices()[2 * static_cast<size_t>(i) + 1];
    rkColor = m_kColors[static_cast<size_t>(i)];
    return true;
}

void LineBatch::Load(Stream& rkStream, Stream::Link* pkLink)
{
    Geometry::Load(rkStream, pkLink);
    ReadArray<float>(rkStream, m_kColors);
    // 5 end points with 2 colours are refused, for example. Reset then empties both lists, so the
    // two-to-one rule holds for the failed object too.
    if (static_cast<size_t>(GetVertexQuantity()) != 2 * m_kColors.size())
    {
        rkStream.Fail("line batch \"%s\" has %d end points for %zu segments", static_cast<const char*>(GetName()),
                      GetVertexQuantity(), m_kColors.size());
        Reset();
    }
}

void LineBatch::Save(Stream& rkStream) const
{
    Geometry::Save(rkStream);
    WriteArray<float>(rkStream, m_kColors);
}

int LineBatch::GetMemoryUsed() const
{
    return Geometry::GetMemoryUsed() + static_cast<int>(sizeof(LineBatch) - sizeof(Geometry)) +
           static_cast<int>(sizeof(ColorRGB) * m_kColors.capacity());
}

int LineBatch::GetDiskUsed() const
{
    return Geometry::GetDiskUsed() + ArrayDiskUsed(m_kColors);
}

}  // namespace Wm3
