#pragma once

#include "platform/arbor/gui/GuiElement.h"

#include <string>

namespace Wm3 {

// A picture file of the installation stretched over the element.
class GuiImage : public GuiElement
{
public:
    static const Rtti TYPE;

    GuiImage(const char* acId, float fX, float fY, float fWidth, float fHeight);

    const Rtti& GetType() const override;

    const std::string& GetImage() const { return m_kFile; }
    void SetImage(const char* acFile) { m_kFile = acFile ? acFile : ""; }

    void Draw(GuiPainter& rkPainter, float fAlpha) override;

private:
    std::string m_kFile;
};

}  // namespace Wm3
