#pragma once

#include <type_traits>
#include <vector>

#include "platform/wm3/math/ColorRGBA.h"
#include "platform/wm3/object/Stream.h"
#include "platform/wm3/scene/Transformation.h"

namespace Wm3 {

// Stream forms of the scene's values. A transformation is its rotation (nine
// floats row by row), its translation (three floats) and its scale (one
// float): 52 bytes. A ColorRGBA is its four channels (16 bytes). An array is
// a 4-byte count, then each element's components one after the other.
// Reads answer false (and give default values) as the Stream's reads do.

inline constexpr int kTransformationDiskUsed = 52;

void WriteTransformation(Stream& rkStream, const Transformation& rkTransformation);
bool ReadTransformation(Stream& rkStream, Transformation& rkTransformation);

void WriteColor(Stream& rkStream, const ColorRGBA& rkColor);
bool ReadColor(Stream& rkStream, ColorRGBA& rkColor);

// Elements of type T made of sizeof(T) / sizeof(Component) components of
// type Component (float or int), for instance WriteArray<float>(rkStream,
// rkVertices) for Vector3<float> elements.
template <class Component, class T>
void WriteArray(Stream& rkStream, const std::vector<T>& rkArray)
{
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(Component) == 0);
    constexpr int iComponents = static_cast<int>(sizeof(T) / sizeof(Component));
    const int iQuantity = static_cast<int>(rkArray.size());
    rkStream.Write(static_cast<unsigned int>(iQuantity));
    rkStream.Write(iQuantity * iComponents, reinterpret_cast<const Component*>(rkArray.data()));
}

// The count is checked against the bytes left before anything is allocated.
template <class Component, class T>
bool ReadArray(Stream& rkStream, std::vector<T>& rkArray)
{
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(Component) == 0);
    constexpr int iComponents = static_cast<int>(sizeof(T) / sizeof(Component));
    rkArray.clear();
    int iQuantity = 0;
    if (!rkStream.ReadQuantity(iQuantity, static_cast<int>(sizeof(T))))
        return false;
    rkArray.resize(static_cast<size_t>(iQuantity));
    return rkStream.Read(iQuantity * iComponents, reinterpret_cast<Component*>(rkArray.data()));
}

// Bytes an array takes: the count and the elements.
template <class T>
int ArrayDiskUsed(const std::vector<T>& rkArray)
{
    return 4 + static_cast<int>(sizeof(T) * rkArray.size());
}

}  // namespace Wm3
