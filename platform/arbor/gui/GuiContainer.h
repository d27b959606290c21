#pragma once

#include "platform/arbor/gui/GuiElement.h"

#include <functional>
#include <memory>
#include <vector>

namespace Wm3 {

// An element that holds others, drawn and searched in the order added.
class GuiContainer : public GuiElement
{
public:
    static const Rtti TYPE;

    GuiContainer(const char* acId, float fX, float fY, float fWidth, float fHeight);
    ~GuiContainer() override;

    const Rtti& GetType() const override;

    // Takes the element over; null is ignored.
    void AddChild(std::unique_ptr<GuiElement> pkChild);
    void AddChild(GuiElement* pkChild) { AddChild(std::unique_ptr<GuiElement>(pkChild)); }
    int GetChildQuantity() const { return static_cast<int>(m_kChildren.size()); }
    GuiElement* GetChild(int i) const { return m_kChildren[static_cast<size_t>(i)].get(); }

    // The first element inside (depth first, this one included) with the id
    // and derived from the type, or null.
    GuiElement* GetElementByID(const char* acId, const Rtti& rkType = GuiElement::TYPE);
    template <class T>
    T* Find(const char* acId)
    {
        return static_cast<T*>(GetElementByID(acId, T::TYPE));
    }

    // Calls the function for this element and every element inside it.
    void Walk(const std::function<void(GuiElement*)>& rkVisit);
    // Every element inside that can take the focus now, in order.
    void CollectFocusable(std::vector<GuiElement*>& rkElements);
    // The innermost visible element at the screen position that uses a
    // click there, or null.
    GuiElement* FindClickable(float fScreenX, float fScreenY);

    void Draw(GuiPainter& rkPainter, float fAlpha) override;
    void RefreshText() override;

private:
    std::vector<std::unique_ptr<GuiElement>> m_kChildren;
};

}  // namespace Wm3
