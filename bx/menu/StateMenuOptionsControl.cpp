/*
 * Shows the key bindings of the active profile and lets the player change one at a time. A click
 * on a binding's button opens a capture box and notes the keys held at that moment; Update then
 * polls the devices each frame until a new key goes down, and stores it in mKeys and the profile.
 * mCaptureIndex carries the chosen binding from the click to the capture, and a non-null
 * mpCaptureBox means that a capture is running. Changes stay in memory here; nothing in these
 * methods saves the profile file.
 */
#include "bx/menu/StateMenuOptionsControl.h"

#include "bx/app/BX.h"
#include "bx/app/BXGui.h"
#include "bx/menu/MenuMode.h"
#include "bx/menu/StateMenuOptions.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/gui/GuiDialog.h"

#include <cstring>

const Wm3::Rtti StateMenuOptionsControl::TYPE("Wm3.StateMenuOptionsControl", &StateMenuMode::TYPE);

// The position in this list is the binding's index, shared with kGetters, kSetters and mKeys.
// Index 3, for instance, is "key_break", GetKeyBreak and SetKeyBreak, so a new or moved binding
// must take the same place in all three tables.
const char* const StateMenuOptionsControl::BUTTONS[BINDINGS] = {
    "key_left",    "key_right",    "key_accel",  "key_break",     "key_jump",
    "key_gearup",  "key_geardown", "key_camera", "key_nexttrack", "key_prevtrack"};

namespace {

using Getter = int (BxProfile::*)() const;
using Setter = bool (BxProfile::*)(int);

const Getter kGetters[StateMenuOptionsControl::BINDINGS] = {
    &BxProfile::GetKeyLeft,   &BxProfile::GetKeyRight,    &BxProfile::GetKeyAccel,  &BxProfile::GetKeyBreak,
    &BxProfile::GetKeyJump,   &BxProfile::GetKeyGearUp,   &BxProfile::GetKeyGearDown,
    &BxProfile::GetKeyCamera, &BxProfile::GetKeyNext,     &BxProfile::GetKeyPrev};
const Setter kSetters[StateMenuOptionsControl::BINDINGS] = {
    &BxProfile::SetKeyLeft,   &BxProfile::SetKeyRight,    &BxProfile::SetKeyAccel,  &BxProfile::SetKeyBreak,
    &BxProfile::SetKeyJump,   &BxProfile::SetKeyGearUp,   &BxProfile::SetKeyGearDown,
    &BxProfile::SetKeyCamera, &BxProfile::SetKeyNext,     &BxProfile::SetKeyPrev};

// Gives the binding index of a key button, or -1 for other elements such as "back" and "reset".
int ButtonIndex(const Wm3::GuiElement* pkElement)
{
    for (int i = 0; i < StateMenuOptionsControl::BINDINGS; ++i)
    {
        if (pkElement->HasID(StateMenuOptionsControl::BUTTONS[i]))
            return i;
    }
    return -1;
}

}  // namespace

StateMenuOptionsControl::StateMenuOptionsControl(MenuMode* pkMode)
    : StateMenuMode(pkMode), mpProfile(nullptr), mpCaptureBox(nullptr), mCaptureIndex(0), mKeys{}
{
}

const Wm3::Rtti& StateMenuOptionsControl::GetType() const
{
    return TYPE;
}

// The index is not checked, so i must lie in 0 to BINDINGS - 1.
int StateMenuOptionsControl::GetBinding(const BxProfile& rkProfile, int i)
{
    return (rkProfile.*kGetters[i])();
}

void StateMenuOptionsControl::SetBinding(BxProfile& rkProfile, int i, int iKey)
{
    (rkProfile.*kSetters[i])(iKey);
}

void StateMenuOptionsControl::NotifyActivation(Wm3::ModeState*)
{
    OpenPageDialog("optionscontrol");
    mpCaptureBox = nullptr;
    mCaptureIndex = 0;
    mpProfile = GetActiveProfile();
    // mKeys is a working copy for display. Without a profile it holds zeros, and later captures
    // change only this copy.
    for (int i = 0; i < BINDINGS; ++i)
        mKeys[i] = mpProfile ? GetBinding(*mpProfile, i) : 0;
    UpdateKeyTexts();
}

std::u16string StateMenuOptionsControl::GetKeyName(const char* acId) const
{
    for (int i = 0; i < BINDINGS; ++i)
    {
        if (std::strcmp(acId, BUTTONS[i]) == 0)
        {
            BXGui* pkGui = GetGui();
            return pkGui ? pkGui->ScanCodeToString(mKeys[i]) : std::u16string();
        }
    }
    // An ID that is no key button gets the text its element in the dialog shows now, or an empty
    // one without a dialog.
    std::u16string kText;
    if (mpDialog)
        mpDialog->GetText(acId, "", kText);
    return kText;
}

void StateMenuOptionsControl::UpdateKeyTexts()
{
    if (!mpDialog)
        return;
    for (const char* acId : BUTTONS)
        mpDialog->SetText(acId, GetKeyName(acId));
}

void StateMenuOptionsControl::CloseCaptureBox()
{
    if (BXGui* pkGui = GetGui())
        pkGui->CloseDialog(mpCaptureBox);
    // Clearing the pointer also ends the capture, as Update does nothing without a box.
    mpCaptureBox = nullptr;
}

// Records each key that is down as the capture starts. The key or button that pressed the menu
// button may still be held, and Update would otherwise take it as the new binding.
void StateMenuOptionsControl::NoteHeldKeys()
{
    mHeldAtOpen.clear();
    Wm3::ArkSystem* pkSystem = Wm3::ArkSystem::mpSystem;
    for (int j = 0; pkSystem && j < Wm3::INPUT_DEVICE_QUANTITY; ++j)
    {
        for (int i = 0; i < Wm3::KEYS_PER_DEVICE; ++i)
        {
            const int iCode = Wm3::GetEngineKeyCode(j, i);
            if (iCode != Wm3::KEY_NONE && pkSystem->IsKeyDown(iCode))
                mHeldAtOpen.insert(iCode);
        }
    }
}

void StateMenuOptionsControl::Update(double)
{
    Wm3::ArkSystem* pkSystem = Wm3::ArkSystem::mpSystem;
    if (!mpCaptureBox || !pkSystem)
        return;
    // A key let go leaves the set, so pressing it again counts. If Enter opened the box, it is
    // ignored while held, dropped on release and can be bound with the next press.
    std::erase_if(mHeldAtOpen, [pkSystem](int iCode) { return !pkSystem->IsKeyDown(iCode); });
    // When several new keys are down in the same frame, the lowest device wins, and within it the
    // lowest key.
    for (int j = 0; j < Wm3::INPUT_DEVICE_QUANTITY; ++j)
    {
        for (int i = 0; i < Wm3::KEYS_PER_DEVICE; ++i)
        {
            const int iCode = Wm3::GetEngineKeyCode(j, i);
            if (iCode == Wm3::KEY_NONE || !pkSystem->IsKeyDown(iCode) || mHeldAtOpen.count(iCode) > 0)
                continue;
            // Closed before the key is examined, so Escape ends the capture as well but leaves the
            // binding as it was.
            CloseCaptureBox();
            if (iCode == Wm3::KEY_ESCAPE)
                return;
            // The binding is the key's position across all devices, not the engine key code
            // compared above. With K keys per device, key 5 of device 1 is stored as K + 5; as i
            // stays below K, no two keys share a number.
            mKeys[mCaptureIndex] = i + Wm3::KEYS_PER_DEVICE * j;
            if (mpProfile)
                SetBinding(*mpProfile, mCaptureIndex, mKeys[mCaptureIndex]);
            UpdateKeyTexts();
            return;
        }
    }
}

void StateMenuOptionsControl::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    MenuMode* pkMode = GetMode();
    const int iButton = ButtonIndex(pkElement);
    if (pkElement->HasID("back"))
    {
        pkMode->SetState(pkMode->mpOptions.get());
        return;
    }
    if (pkElement->HasID("reset"))
    {
        // The page is closed and opened again around the reset. ResetKeys has to come before
        // NotifyActivation, which reads the bindings back from the profile into mKeys and the
        // button texts.
        NotifyDeactivation();
        if (mpProfile)
            mpProfile->ResetKeys();
        NotifyActivation(this);
        return;
    }
    if (iButton >= 0)
    {
        // Update runs in later frames and knows from this index which binding the key is for.
        mCaptureIndex = iButton;
        if (BXGui* pkGui = GetGui())
            pkGui->SetTranslation("monolog_message", "message_hitkey_escape");
        mpCaptureBox = OpenCentredBox("monolog");
        // Keys go to the capture, not to the box's button; a click on the
        // button cancels.
        if (mpCaptureBox)
            mpCaptureBox->SetFocus(nullptr);
        // Comes before the next Update, which compares against this set. If the box could not be
        // opened, the set goes unused.
        NoteHeldKeys();
        return;
    }
    // The dialog is compared too, so a "cancel" from another dialog goes on to the base class and
    // leaves the capture running.
    if (pkElement->HasID("cancel") && pkElement->GetDialog() == mpCaptureBox)
    {
        CloseCaptureBox();
        return;
    }
    ModeState::NotifyElementAction(pkElement);
}
