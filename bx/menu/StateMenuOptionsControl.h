#pragma once

#include "bx/menu/StateMenuMode.h"

#include <array>
#include <set>

// The key page ("optionscontrol"): the active profile's ten key bindings,
// each shown on its button. Pressing a button opens the capture box
// ("monolog"); the first key found down on any input device (devices in
// order, keys in order within each) becomes the binding, Escape keeps the
// old one. Keys already held as the box opens (the click or Return that
// pressed the button) count only once released and pressed again. Two
// actions may share a key.
class StateMenuOptionsControl : public StateMenuMode
{
public:
    static const Wm3::Rtti TYPE;

    static constexpr int BINDINGS = 10;
    // The buttons in binding order: left, right, accelerate, brake, jump,
    // gear up, gear down, camera, next and previous music track.
    static const char* const BUTTONS[BINDINGS];

    explicit StateMenuOptionsControl(MenuMode* pkMode);

    const Wm3::Rtti& GetType() const override;

    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    // Scans the keys while the capture box is open.
    void Update(double dFrameTime) override;
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;

    // The name of the key bound to a key button, else the dialog's text of
    // the element.
    std::u16string GetKeyName(const char* acId) const;
    // Shows every binding's key name on its button.
    void UpdateKeyTexts();

    // The binding of index i (BUTTONS) read from or written to a profile.
    static int GetBinding(const BxProfile& rkProfile, int i);
    static void SetBinding(BxProfile& rkProfile, int i, int iKey);

    int GetCaptureIndex() const { return mCaptureIndex; }
    Wm3::GuiDialog* GetCaptureBox() const { return mpCaptureBox; }

private:
    void CloseCaptureBox();
    void NoteHeldKeys();

    BxProfile* mpProfile;
    Wm3::GuiDialog* mpCaptureBox;
    int mCaptureIndex;
    std::array<int, BINDINGS> mKeys;
    // Engine key codes held as the capture box opened.
    std::set<int> mHeldAtOpen;
};
