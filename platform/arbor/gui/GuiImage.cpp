/*
 * Draws a picture file at the element's screen position and size; the name goes to the painter at
 * each draw, so SetImage shows with the next one.
 */
#include "platform/arbor/gui/GuiImage.h"

#include "platform/arbor/gui/GuiPainter.h"

namespace Wm3 {

const Rtti GuiImage::TYPE("Wm3.GuiImage", &GuiElement::TYPE);

GuiImage::GuiImage(const char* acId, float fX, float fY, float fWidth, float fHeight)
    : GuiElement(acId, fX, fY, fWidth, fHeight)
{
}

const Rtti& GuiImage::GetType() const
{
    return TYPE;
}

void GuiImage::Draw(GuiPainter& rkPainter, float fAlpha)
{
    rkPainter.DrawImage(m_kFile, GetScreenX(), GetScreenY(), GetWidth(), GetHeight(), fAlpha);
}

}  // namespace Wm3
