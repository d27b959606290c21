/*
 * Holds what elements share: an id, a rectangle, flags and the link to the parent. Screen
 * positions, focus and actions are worked out by climbing the parent pointers, so an element
 * outside a dialog has no focus and its actions go nowhere. The input, drawing and text methods do
 * nothing here and are there for derived classes to override.
 */
#include "platform/arbor/gui/GuiElement.h"

#include "platform/arbor/gui/GuiContainer.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiSystem.h"

#include <cstring>

namespace Wm3 {

const Rtti GuiElement::TYPE("Wm3.GuiElement", nullptr);

GuiElement::GuiElement(const char* acId, float fX, float fY, float fWidth, float fHeight)
    : m_kId(acId ? acId : ""),
      m_fX(fX),
      m_fY(fY),
      m_fWidth(fWidth),
      m_fHeight(fHeight),
      m_bVisible(true),
      m_bGhosted(false),
      m_pkParent(nullptr)
{
}

GuiElement::~GuiElement() = default;

const Rtti& GuiElement::GetType() const
{
    return TYPE;
}

bool GuiElement::HasID(const char* acId) const
{
    // A null id matches nothing, not even an element without an id.
    return acId && std::strcmp(m_kId, acId) == 0;
}

void GuiElement::SetRectangle(float fX, float fY, float fWidth, float fHeight)
{
    m_fX = fX;
    m_fY = fY;
    m_fWidth = fWidth;
    m_fHeight = fHeight;
}

float GuiElement::GetScreenX() const
{
    // An element at 5 in a container at 20 in a dialog at 100 is at 125.
    return m_fX + (m_pkParent ? m_pkParent->GetScreenX() : 0.0f);
}

float GuiElement::GetScreenY() const
{
    return m_fY + (m_pkParent ? m_pkParent->GetScreenY() : 0.0f);
}

bool GuiElement::Contains(float fScreenX, float fScreenY) const
{
    const float fX = GetScreenX();
    const float fY = GetScreenY();
    // The right and bottom edges are outside, so where two elements touch, a point on the border
    // belongs to one of them.
    return fScreenX >= fX && fScreenX < fX + m_fWidth && fScreenY >= fY && fScreenY < fY + m_fHeight;
}

GuiDialog* GuiElement::GetDialog() const
{
    const GuiElement* pkElement = this;
    // Starts at the element itself, so a dialog finds itself.
    while (pkElement && !pkElement->IsDerived(GuiDialog::TYPE))
        pkElement = pkElement->m_pkParent;
    return const_cast<GuiDialog*>(static_cast<const GuiDialog*>(pkElement));
}

bool GuiElement::HasFocus() const
{
    const GuiDialog* pkDialog = GetDialog();
    return pkDialog && pkDialog->GetFocus() == this;
}

void GuiElement::SetFocus()
{
    if (GuiDialog* pkDialog = GetDialog())
        pkDialog->SetFocus(this);
}

bool GuiElement::HandleKey(int)
{
    return false;
}

bool GuiElement::HandleText(const std::u16string&)
{
    return false;
}

bool GuiElement::HandleClick(float, float)
{
    return false;
}

void GuiElement::Draw(GuiPainter&, float)
{
}

void GuiElement::RefreshText()
{
}

void GuiElement::NotifyAction()
{
    if (GuiDialog* pkDialog = GetDialog())
        pkDialog->GetSystem()->DispatchElementAction(this);
}

}  // namespace Wm3
