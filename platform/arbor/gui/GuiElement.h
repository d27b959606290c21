#pragma once

#include "base/core/String.h"
#include "platform/wm3/object/Rtti.h"

#include <string>

namespace Wm3 {

class GuiContainer;
class GuiDialog;
class GuiPainter;
class GuiSystem;

// One element of a dialog: an id (ids need not be unique), a rectangle in
// pixels relative to its parent, a text key, and the looks every element
// has (visible, ghosted). Elements that take the focus answer CanFocus; the
// dialog hands them keys, typed text and clicks.
class GuiElement
{
public:
    static const Rtti TYPE;

    GuiElement(const char* acId, float fX, float fY, float fWidth, float fHeight);
    virtual ~GuiElement();

    GuiElement(const GuiElement&) = delete;
    GuiElement& operator=(const GuiElement&) = delete;

    virtual const Rtti& GetType() const;
    bool IsDerived(const Rtti& rkType) const { return GetType().IsDerived(rkType); }

    const String& GetID() const { return m_kId; }
    bool HasID(const char* acId) const;

    // The key of the element's text in the string table and the GUI system's
    // set texts; empty when the element has none.
    const std::string& GetTextKey() const { return m_kTextKey; }
    void SetTextKey(const char* acKey) { m_kTextKey = acKey ? acKey : ""; }

    float GetX() const { return m_fX; }
    float GetY() const { return m_fY; }
    float GetWidth() const { return m_fWidth; }
    float GetHeight() const { return m_fHeight; }
    void SetRectangle(float fX, float fY, float fWidth, float fHeight);
    // The top left corner on the screen (the parents' offsets added).
    float GetScreenX() const;
    float GetScreenY() const;
    bool Contains(float fScreenX, float fScreenY) const;

    bool IsVisible() const { return m_bVisible; }
    void SetVisible(bool bVisible) { m_bVisible = bVisible; }
    // A ghosted element is drawn grey and takes neither focus nor clicks.
    bool IsGhosted() const { return m_bGhosted; }
    void SetGhosted(bool bGhosted) { m_bGhosted = bGhosted; }
    void Enable() { m_bGhosted = false; }
    void Disable() { m_bGhosted = true; }

    GuiContainer* GetParent() const { return m_pkParent; }
    // The dialog the element belongs to, or null while it is in none.
    GuiDialog* GetDialog() const;

    // Whether keys and clicks can give the element the focus now.
    virtual bool CanFocus() const { return false; }
    bool HasFocus() const;
    // Gives the element its dialog's focus (nothing when it cannot take it).
    void SetFocus();

    // Input for the focused element; true when it used the key (engine key
    // code) or text.
    virtual bool HandleKey(int iKeyCode);
    virtual bool HandleText(const std::u16string& rkText);
    // A click at the screen position on the element; true when it used it.
    virtual bool HandleClick(float fScreenX, float fScreenY);

    // Draws the element (and what it holds) with the alpha.
    virtual void Draw(GuiPainter& rkPainter, float fAlpha);

    // Looks the element's text up again through its dialog (after the GUI
    // system's texts changed); the base has no text.
    virtual void RefreshText();

protected:
    // Reports the element's action to the GUI system of its dialog.
    void NotifyAction();

private:
    friend class GuiContainer;

    String m_kId;
    std::string m_kTextKey;
    float m_fX, m_fY, m_fWidth, m_fHeight;
    bool m_bVisible;
    bool m_bGhosted;
    GuiContainer* m_pkParent;
};

}  // namespace Wm3
