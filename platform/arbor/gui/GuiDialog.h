#pragma once

#include "platform/arbor/gui/GuiContainer.h"

#include <string>

namespace Wm3 {

class GuiSystem;

// A dialog or HUD built from gui.xml: a container on a panel with the
// keyboard focus, a place on the screen and an animation. The GUI system
// makes it (through the factory of its XML element name), calls Created
// once its elements exist, and destroys it after it closed.
//
// Animations (the numbers OpenDialog and CloseDialog take): 0 none, 3 the
// content scrolls up from below the panel to above it (its "duration"
// attribute, default 20 s), 4 open (fade in while sliding up), 5 close (fade
// out while sliding down; the dialog goes when it ends).
class GuiDialog : public GuiContainer
{
public:
    static const Rtti TYPE;

    enum Animation
    {
        ANIMATION_NONE = 0,
        ANIMATION_SCROLL = 3,
        ANIMATION_OPEN = 4,
        ANIMATION_CLOSE = 5
    };
    // Seconds the open and close animations last.
    static constexpr double OPEN_TIME = 0.25;
    static constexpr double CLOSE_TIME = 0.2;

    GuiDialog(GuiSystem* pkSystem, const char* acId, float fX, float fY, float fWidth, float fHeight);
    ~GuiDialog() override;

    const Rtti& GetType() const override;

    // Once the elements from gui.xml exist. The base does nothing.
    virtual void Created();

    // An element of this dialog acted. The base hands the action on to the
    // application (and so to the current mode and its state).
    virtual void NotifyElementAction(GuiElement* pkElement);

    // The text of the element with acId and text key acKey. The base answers
    // the GUI system's set text of the key, else its translation
    // (GuiSystem::GetText in this dialog's section); false (rkText unchanged)
    // when there is neither or the element has no key.
    virtual bool GetText(const char* acId, const char* acKey, std::u16string& rkText);

    // Sets the text of the first text element with the id; nothing when there
    // is none. The second form shows a number with its unit (" m").
    void SetText(const char* acId, const std::u16string& rkText);
    void SetText(const char* acId, int iValue, const char* acUnit);

    // Places the dialog on the screen: iHorizontal 0 left, 1 centre, 2 right;
    // iVertical 0 top, 1 centre, 2 bottom; fOffset moves it away from its
    // edge (towards the bottom when centred) by that part of the screen's
    // height.
    void SetPosition(int iHorizontal, int iVertical, float fOffset);
    // Places it again after the screen's size changed.
    void UpdatePosition();

    GuiSystem* GetSystem() const { return m_pkSystem; }

    bool IsModal() const { return m_bModal; }
    void SetModal(bool bModal) { m_bModal = bModal; }
    // A HUD takes no input and never the focus.
    bool IsHUD() const { return m_bHUD; }
    void SetHUD(bool bHUD) { m_bHUD = bHUD; }
    bool HasPanel() const { return m_bPanel; }
    void SetPanel(bool bPanel) { m_bPanel = bPanel; }
    void SetScrollTime(double dSeconds);

    // The focused element, or null.
    GuiElement* GetFocus() const { return m_pkFocus; }
    // Gives the focus to an element of this dialog that can take it.
    void SetFocus(GuiElement* pkElement);
    // Moves the focus to the next (iStep 1) or previous (-1) element that
    // can take it, round the end.
    void MoveFocus(int iStep);

    // Keyboard input for the dialog: Tab and Down move the focus on, Up back;
    // the rest goes to the focused element. True when it was used.
    bool HandleKey(int iKeyCode) override;
    bool HandleText(const std::u16string& rkText) override;
    bool HandleClick(float fScreenX, float fScreenY) override;

    // Animation: started at the GUI system's time.
    void StartAnimation(int iAnimation, double dTime);
    int GetAnimation() const { return m_iAnimation; }
    // True while an animation runs.
    bool IsAnimating() const;
    // True when the animation has run its course at dTime (always without one).
    bool IsAnimatorDone(double dTime) const;
    // Advances the animation to the GUI system's time.
    void Animate(double dTime);

    void Draw(GuiPainter& rkPainter, float fAlpha) override;

private:
    double GetAnimationLength() const;

    GuiSystem* m_pkSystem;
    GuiElement* m_pkFocus;
    int m_iHorizontal, m_iVertical;
    float m_fOffset;
    float m_fAnimationShift;
    float m_fAnimationAlpha;
    int m_iAnimation;
    double m_dAnimationStart;
    double m_dTime;
    double m_dScrollTime;
    bool m_bModal;
    bool m_bHUD;
    bool m_bPanel;
};

}  // namespace Wm3
