/*
 * Drives one form by keyboard and by mouse and checks focus, text entry, control values and dialog
 * placement. Input goes through the fixture as posted events, and its effect is read from the
 * elements and from the action trace. The long keyboard test is a single chain in which each step
 * starts from the focus and text left by the one before, so inserting or dropping a key press
 * shifts all that follows.
 */
#include "GuiFixture.h"

#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/event/KeyEvent.h"
#include "platform/arbor/gui/GuiButton.h"
#include "platform/arbor/gui/GuiCheckBox.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiInput.h"
#include "platform/arbor/gui/GuiRadio.h"
#include "platform/arbor/gui/GuiSlider.h"

#include <algorithm>

namespace {

using Wm3::GuiDialog;

// The order of the elements is the order of the focus, and the ghosted button sits second so that
// moving on has to skip it. The input's limit of 12 counts UTF-16 units.
const char* const kGui = R"(<gui>
  <dialog id="form" width="500" height="400">
    <input id="name" x="10" y="10" width="300" height="30" maxlength="12"/>
    <button id="ghost" x="10" y="50" width="100" height="30" ghosted="true"/>
    <slider id="volume" x="10" y="90" width="300" height="20" value="0.5" step="0.1"/>
    <container id="box" x="10" y="120" width="480" height="100">
      <radio id="male" width="150" height="30" group="g" selected="true"/>
      <radio id="female" x="160" width="150" height="30" group="g"/>
      <checkbox id="info" y="40" width="150" height="30" checked="true"/>
    </container>
    <button id="send" x="10" y="300" width="100" height="40" text="send"/>
  </dialog>
  <dialog id="top" width="200" height="100" modal="true">
    <button id="topbutton" width="200" height="100"/>
  </dialog>
</gui>)";

class GuiInput : public GuiFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeGui(kGui));
        m_pkDialog = m_pkGui->OpenDialog("form");
        ASSERT_NE(nullptr, m_pkDialog);
    }
    // Gives an empty string when nothing has the focus, so a comparison fails cleanly instead of
    // reading through null.
    std::string FocusId() const
    {
        return m_pkDialog->GetFocus() ? static_cast<const char*>(m_pkDialog->GetFocus()->GetID()) : "";
    }
    GuiDialog* m_pkDialog = nullptr;
};

TEST_F(GuiInput, KeyboardAloneMovesTheFocusTypesAndFires)
{
    // Opening the form already puts the focus on its first element.
    EXPECT_EQ("name", FocusId());
    // Any character, surrogate pairs included, arrives as UTF-16.
    Type(u"Jörg ");
    Type(u"日本");
    Type(u"\U0001F6B2");
    auto* pkName = m_pkDialog->Find<Wm3::GuiInput>("name");
    EXPECT_EQ(u"Jörg 日本\U0001F6B2", pkName->GetText());
    // Backspace takes the bicycle's whole surrogate pair.
    Press(Wm3::KEY_BACKSPACE);
    EXPECT_EQ(u"Jörg 日本", pkName->GetText());
    // Home just moves the caret. The three typed texts, Backspace, Delete and the J make up the
    // six actions counted below.
    Press(Wm3::KEY_HOME);
    Press(Wm3::KEY_DELETE);
    Type(u"J");
    EXPECT_EQ(u"Jörg 日本", pkName->GetText());
    // Each change was an action of the input.
    EXPECT_EQ(6, std::count(m_kTrace.begin(), m_kTrace.end(), "state:name"));
    // The most length holds, without splitting a pair.
    Press(Wm3::KEY_END);
    // The text holds 7 units and "abcd" brings it to 11. The bicycle needs two more, which would
    // make 13, so it is refused whole; the x after it is dropped too, although one unit was still
    // free.
    Type(u"abcd\U0001F6B2x");
    EXPECT_EQ(u"Jörg 日本abcd", pkName->GetText());

    // Tab skips the ghosted button; Down goes on, Up goes back.
    Press(Wm3::KEY_TAB);
    EXPECT_EQ("volume", FocusId());
    // With the slider focused, Right changes its value by one step, from 0.5 to 0.6, and does not
    // move the focus.
    Press(Wm3::KEY_RIGHT);
    EXPECT_NEAR(0.6f, m_pkDialog->Find<Wm3::GuiSlider>("volume")->GetValue(), 1e-5f);
    // Two steps down pass the first radio button and reach the second. Moving there does not
    // select it; Space does, and that clears the other one in the group.
    Press(Wm3::KEY_DOWN);
    Press(Wm3::KEY_DOWN);
    EXPECT_EQ("female", FocusId());
    Press(Wm3::KEY_SPACE);
    EXPECT_TRUE(m_pkDialog->Find<Wm3::GuiRadio>("female")->IsSelected());
    EXPECT_FALSE(m_pkDialog->Find<Wm3::GuiRadio>("male")->IsSelected());
    Press(Wm3::KEY_DOWN);
    // The box starts checked, so one Return clears it.
    Press(Wm3::KEY_RETURN);
    EXPECT_FALSE(m_pkDialog->Find<Wm3::GuiCheckBox>("info")->IsChecked());
    Press(Wm3::KEY_DOWN);
    m_kTrace.clear();
    Press(Wm3::KEY_RETURN);
    // There is no "dialog" entry because the form is a plain dialog that notes nothing.
    EXPECT_EQ((ActionTrace{"system:send", "application:send", "mode:send", "state:send"}), m_kTrace);
    // Round the end to the first.
    Press(Wm3::KEY_TAB);
    EXPECT_EQ("name", FocusId());
    Press(Wm3::KEY_UP);
    EXPECT_EQ("send", FocusId());
}

TEST_F(GuiInput, KeysTheGuiDoesNotUseGoToTheMode)
{
    // Return needs a focused button to act on. The press is then used by the GUI, while its
    // release is left to the mode.
    m_pkDialog->Find<Wm3::GuiButton>("send")->SetFocus();
    EXPECT_FALSE(m_pkGui->HandleEvent(Wm3::KeyEvent(0, Wm3::KEY_ESCAPE, 0, false)));
    EXPECT_TRUE(m_pkGui->HandleEvent(Wm3::KeyEvent(0, Wm3::KEY_RETURN, 0, false)));
    EXPECT_FALSE(m_pkGui->HandleEvent(Wm3::KeyEvent(0, Wm3::KEY_RETURN, 0, true)));
}

TEST_F(GuiInput, MouseClicksTheElementUnderItAndModalDialogsHoldIt)
{
    Click(m_pkDialog->Find<Wm3::GuiButton>("send"));
    EXPECT_EQ("send", FocusId());
    EXPECT_EQ(1, std::count(m_kTrace.begin(), m_kTrace.end(), "state:send"));
    // A ghosted button takes no click.
    Click(m_pkDialog->Find<Wm3::GuiButton>("ghost"));
    EXPECT_EQ(0, std::count(m_kTrace.begin(), m_kTrace.end(), "state:ghost"));
    // The slider takes the value where it was hit.
    const auto* pkSlider = m_pkDialog->Find<Wm3::GuiSlider>("volume");
    ClickAt(pkSlider->GetScreenX() + 7.0f, pkSlider->GetScreenY() + 5.0f);
    // The value must be exactly 0 at this point near the left end, not 7 / 300, which is about
    // 0.023.
    EXPECT_NEAR(0.0f, pkSlider->GetValue(), 1e-5f);

    GuiDialog* pkTop = m_pkGui->OpenDialog("top");
    ASSERT_TRUE(pkTop->IsModal());
    // Empties the trace so that the blocked click can be seen to add nothing. The point 30, 310 in
    // the form lies on the send button, which spans 10 to 110 across and 300 to 340 down.
    m_kTrace.clear();
    // Outside the modal dialog, on the form's button: nothing.
    ClickAt(m_pkDialog->GetX() + 30.0f, m_pkDialog->GetY() + 310.0f);
    EXPECT_TRUE(m_kTrace.empty());
    Click(pkTop->Find<Wm3::GuiButton>("topbutton"));
    EXPECT_EQ(1, std::count(m_kTrace.begin(), m_kTrace.end(), "state:topbutton"));
}

TEST_F(GuiInput, DialogsArePlacedOnTheScreen)
{
    // Centred by default on the 1280 x 720 display.
    EXPECT_EQ(390.0f, m_pkDialog->GetX());
    // (720 - 400) / 2 = 160, and across (1280 - 500) / 2 = 390.
    EXPECT_EQ(160.0f, m_pkDialog->GetY());
    GuiDialog* pkHud = m_pkGui->OpenHUD("top", 0, 2, 2, 0.1f);
    // The margin of 0.1 is a share of the screen height in both directions: 0.1 * 720 = 72.
    EXPECT_EQ(1280.0f - 200.0f - 72.0f, pkHud->GetX());
    EXPECT_EQ(720.0f - 100.0f - 72.0f, pkHud->GetY());
    // HUDs take no input and never the focus.
    EXPECT_EQ(nullptr, pkHud->GetFocus());
    m_kSystem.SetScreenSize(1920, 1080);
    // An open dialog is placed anew when the screen size changes: (1920 - 500) / 2 = 710.
    EXPECT_EQ(710.0f, m_pkDialog->GetX());
}

}  // namespace
