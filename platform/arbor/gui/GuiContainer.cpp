/*
 * Owns a tree of elements and carries searches, visits, drawing and text refreshes down through
 * it. The searches and visits go through the direct children and recurse where a child is itself a
 * container by its Rtti; drawing and refreshing reach deeper levels through virtual calls instead.
 * Children keep a bare pointer to their parent, which AddChild sets and screen positions depend
 * on.
 */
#include "platform/arbor/gui/GuiContainer.h"

namespace Wm3 {

const Rtti GuiContainer::TYPE("Wm3.GuiContainer", &GuiElement::TYPE);

GuiContainer::GuiContainer(const char* acId, float fX, float fY, float fWidth, float fHeight)
    : GuiElement(acId, fX, fY, fWidth, fHeight)
{
}

GuiContainer::~GuiContainer() = default;

const Rtti& GuiContainer::GetType() const
{
    return TYPE;
}

void GuiContainer::AddChild(std::unique_ptr<GuiElement> pkChild)
{
    if (!pkChild)
        return;
    pkChild->m_pkParent = this;
    m_kChildren.push_back(std::move(pkChild));
}

// A matching id with the wrong type doesn't end the search, so elements sharing an id can be told
// apart by type.
GuiElement* GuiContainer::GetElementByID(const char* acId, const Rtti& rkType)
{
    if (HasID(acId) && IsDerived(rkType))
        return this;
    for (const auto& pkChild : m_kChildren)
    {
        if (pkChild->HasID(acId) && pkChild->IsDerived(rkType))
            return pkChild.get();
        if (pkChild->IsDerived(GuiContainer::TYPE))
            if (GuiElement* pkFound = static_cast<GuiContainer*>(pkChild.get())->GetElementByID(acId, rkType))
                return pkFound;
    }
    return nullptr;
}

void GuiContainer::Walk(const std::function<void(GuiElement*)>& rkVisit)
{
    // Containers report themselves here, so the loop below must not visit them a second time.
    rkVisit(this);
    for (const auto& pkChild : m_kChildren)
    {
        if (pkChild->IsDerived(GuiContainer::TYPE))
            static_cast<GuiContainer*>(pkChild.get())->Walk(rkVisit);
        else
            rkVisit(pkChild.get());
    }
}

void GuiContainer::CollectFocusable(std::vector<GuiElement*>& rkElements)
{
    for (const auto& pkChild : m_kChildren)
    {
        // Skips the whole branch: what a hidden container holds can't take the focus either.
        if (!pkChild->IsVisible())
            continue;
        if (pkChild->CanFocus())
            rkElements.push_back(pkChild.get());
        if (pkChild->IsDerived(GuiContainer::TYPE))
            static_cast<GuiContainer*>(pkChild.get())->CollectFocusable(rkElements);
    }
}

GuiElement* GuiContainer::FindClickable(float fScreenX, float fScreenY)
{
    // Later children are drawn over earlier ones, so they are asked first.
    for (auto it = m_kChildren.rbegin(); it != m_kChildren.rend(); ++it)
    {
        GuiElement* pkChild = it->get();
        if (!pkChild->IsVisible())
            continue;
        // The contents come before the container itself, and its rectangle does not limit them.
        if (pkChild->IsDerived(GuiContainer::TYPE))
            if (GuiElement* pkFound = static_cast<GuiContainer*>(pkChild)->FindClickable(fScreenX, fScreenY))
                return pkFound;
        if (pkChild->CanFocus() && pkChild->Contains(fScreenX, fScreenY))
            return pkChild;
    }
    return nullptr;
}

void GuiContainer::Draw(GuiPainter& rkPainter, float fAlpha)
{
    for (const auto& pkChild : m_kChildren)
        if (pkChild->IsVisible())
            pkChild->Draw(rkPainter, fAlpha);
}

// Hidden children are refreshed too, so their text is current when they are shown.
void GuiContainer::RefreshText()
{
    for (const auto& pkChild : m_kChildren)
        pkChild->RefreshText();
}

}  // namespace Wm3
