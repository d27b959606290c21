#pragma once

#include <vector>

#include "platform/wm3/image/Texture.h"
#include "platform/wm3/math/ColorRGBA.h"
#include "platform/wm3/math/Vector2.h"
#include "platform/wm3/object/Pointer.h"

namespace Wm3 {

class Renderer;

// What a geometry is drawn with besides its material: textures (the texture
// stages, see Texture), texture-coordinate sets (one per stage, one
// coordinate per vertex; a stage without its own set uses the last one) and
// optional vertex colours that modulate the surface colour.
//
// Stream part (after Object's): the textures (count, links), the coordinate
// sets (count, then each as an array of two floats per coordinate) and the
// colours (an array of four floats each).
class Effect : public Object
{
public:
    static const Rtti TYPE;
    static Object* Factory(Stream& rkStream);

    // No textures, no coordinates, no colours.
    Effect();
    // One texture with its coordinates.
    Effect(Texture* pkTexture, std::vector<Vector2f> kUVs);
    ~Effect() override;

    const Rtti& GetType() const override;

    int GetTextureQuantity() const { return static_cast<int>(m_kTextures.size()); }
    // Null outside 0 .. quantity - 1.
    Texture* GetTexture(int i) const;
    void AddTexture(Texture* pkTexture);
    int GetUVQuantity() const { return static_cast<int>(m_kUVs.size()); }
    const std::vector<Vector2f>& GetUVs(int i) const { return m_kUVs[static_cast<size_t>(i)]; }
    void AddUVs(std::vector<Vector2f> kUVs);
    // Releases the textures and coordinate sets from iQuantity on.
    void KeepFirst(int iQuantity);

    std::vector<ColorRGBA> Colors;

    // Uploads the textures.
    void Bind(Renderer* pkRenderer);

    void Load(Stream& rkStream, Stream::Link* pkLink) override;
    void Link(Stream& rkStream, Stream::Link* pkLink) override;
    bool Register(Stream& rkStream, const Object* pkParent = nullptr, const char* acName = nullptr) const override;
    void Save(Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

private:
    std::vector<Pointer<Texture>> m_kTextures;
    std::vector<std::vector<Vector2f>> m_kUVs;
};

}  // namespace Wm3
