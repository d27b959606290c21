/*
 * Follows element actions through the GUI and checks the life of dialogs around them: opening,
 * closing, animation, texts and hiding. An action visits the GUI system, the dialog, the
 * application, the mode and the state in that order, and each stop adds an entry to the shared
 * trace. A dialog may close itself while it handles an action, so its destruction has to wait
 * until the action has gone all the way. What is on the screen is read from the images the null
 * renderer records.
 */
#include "GuiFixture.h"

#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/gui/GuiButton.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiText.h"
#include "platform/wm3/renderer/NullRenderer.h"

namespace {

using Wm3::GuiButton;
using Wm3::GuiDialog;
using Wm3::GuiText;

// The probe element is no built-in dialog and needs the factory registered in SetUp. The id "ok"
// occurs in two dialogs, which works because elements are looked up within their dialog.
// "probe_label" and "box_message" have no entry in the strings below.
const char* const kGui = R"(<gui>
  <dialog id="menu" width="400" height="300">
    <button id="ok" y="10" width="200" height="40" text="button_ok"/>
    <button id="other" y="60" width="200" height="40"/>
  </dialog>
  <probe id="probe" width="400" height="300">
    <button id="ok" width="200" height="40"/>
    <button id="close" y="60" width="200" height="40"/>
    <text id="label" y="120" width="200" height="40" text="probe_label"/>
  </probe>
  <dialog id="box" width="400" height="200">
    <text id="message" width="400" height="100" text="box_message"/>
    <button id="okay" y="120" width="200" height="40"/>
  </dialog>
</gui>)";

const char* const kStrings = R"(<strings fallback="en">
  <string key="button_ok" en="OK" de="Gut"/>
  <string key="box_title" en="Hello" de="Hallo"/>
  <string key="keys" en="Press [left]"/>
</strings>)";

// Counts living probes, so a test can tell a dialog that is closed from one that is destroyed.
int g_iProbesAlive = 0;

// A dialog class like the game's: notes its actions; "close" closes the
// dialog and then still reads its own label; "ok" is handed on.
class ProbeDialog : public GuiDialog
{
public:
    ProbeDialog(Wm3::GuiSystem* pkSystem, const char* acId, float fWidth, float fHeight, ActionTrace& rkTrace)
        : GuiDialog(pkSystem, acId, 0, 0, fWidth, fHeight), m_rkTrace(rkTrace)
    {
        ++g_iProbesAlive;
    }
    ~ProbeDialog() override { --g_iProbesAlive; }

    void NotifyElementAction(Wm3::GuiElement* pkElement) override
    {
        m_rkTrace.push_back(std::string("dialog:") + static_cast<const char*>(pkElement->GetID()));
        if (pkElement->HasID("close"))
        {
            // Closing takes the dialog off the open ones at once, but the object must outlive this
            // call because its members are used right after it.
            EXPECT_TRUE(GetSystem()->CloseDialog(this));
            EXPECT_FALSE(GetSystem()->IsOpen(this));
            EXPECT_EQ(1, g_iProbesAlive);
            // Still alive: the label can be read.
            m_rkTrace.push_back("label:" + std::to_string(Find<GuiText>("label")->GetText().size()));
            // Returns without calling the base class; the application, mode and state must get the
            // action all the same.
            return;
        }
        GuiDialog::NotifyElementAction(pkElement);
    }

private:
    ActionTrace& m_rkTrace;
};

class GuiActions : public GuiFixture
{
protected:
    void SetUp() override
    {
        // The counter is global and outlives a fixture, so each test starts it again from zero.
        g_iProbesAlive = 0;
        // The GUI system must exist before a factory can be registered with it. The XML is
        // therefore loaded again afterwards, this time with the probe's factory in place.
        ASSERT_TRUE(MakeGui(kGui, kStrings));
        m_pkGui->RegisterElementFactory("probe", [this](const TiXmlElement* pkXml, Wm3::GuiSystem* pkSystem) {
            return new ProbeDialog(pkSystem, pkXml->Attribute("id"), 400, 300, m_kTrace);
        });
        m_pkGui->LoadXml(FindRoot());
    }
    TiXmlNode* FindRoot()
    {
        // Parsed into a member because the returned root belongs to the document and would dangle
        // if that were a local.
        m_kDocument.Parse(kGui);
        return m_kDocument.RootElement();
    }
    TiXmlDocument m_kDocument;
};

TEST_F(GuiActions, ReachSystemDialogApplicationModeStateInOrder)
{
    GuiDialog* pkDialog = m_pkGui->OpenDialog("probe");
    ASSERT_NE(nullptr, pkDialog);
    Press(Wm3::KEY_RETURN);  // the first button has the focus
    EXPECT_EQ((ActionTrace{"system:ok", "dialog:ok", "application:ok", "mode:ok", "state:ok"}), m_kTrace);
}

TEST_F(GuiActions, HandledByTheDialogAloneStillReachTheState)
{
    GuiDialog* pkDialog = m_pkGui->OpenDialog("probe");
    // The trace expects "label:11" because the label has no translation and shows its key,
    // "probe_label", which is 11 characters long.
    Click(pkDialog->Find<GuiButton>("close"));
    EXPECT_EQ((ActionTrace{"system:close", "dialog:close", "label:11", "application:close", "mode:close",
                           "state:close"}),
              m_kTrace);
    // The dialog went once the action had run its course.
    EXPECT_EQ(0, g_iProbesAlive);
    EXPECT_EQ(0, m_pkGui->GetOpenQuantity());
}

TEST_F(GuiActions, ClosingIsIdempotent)
{
    // With nothing open, both forms of closing report false.
    EXPECT_FALSE(m_pkGui->CloseDialog());
    EXPECT_FALSE(m_pkGui->CloseDialog(nullptr, 5));
    GuiDialog* pkMenu = m_pkGui->OpenDialog("menu");
    GuiDialog* pkHud = m_pkGui->OpenHUD("box", 0, 1, 0, 0.02f);
    ASSERT_NE(nullptr, pkHud);
    // The no-argument close takes the top dialog, never a HUD.
    EXPECT_TRUE(m_pkGui->CloseDialog());
    EXPECT_FALSE(m_pkGui->IsOpen(pkMenu));
    EXPECT_TRUE(m_pkGui->IsOpen(pkHud));
    // Closing a dialog that has already gone reports false again, so callers need not keep track.
    EXPECT_FALSE(m_pkGui->CloseDialog(pkMenu));
    EXPECT_FALSE(m_pkGui->CloseDialog());
    EXPECT_TRUE(m_pkGui->CloseDialog(pkHud, 0));
    EXPECT_FALSE(m_pkGui->CloseDialog(pkHud, 5));
    EXPECT_EQ(0, m_pkGui->GetOpenQuantity());
}

TEST_F(GuiActions, CloseAnimationKeepsTheDialogShownUntilItEnds)
{
    GuiDialog* pkDialog = m_pkGui->OpenDialog("menu", false, std::u16string(), GuiDialog::ANIMATION_OPEN);
    EXPECT_TRUE(pkDialog->IsAnimating());
    m_pkGui->Update(GuiDialog::OPEN_TIME + 0.01);
    EXPECT_FALSE(pkDialog->IsAnimating());
    EXPECT_TRUE(m_pkGui->CloseDialog(pkDialog, GuiDialog::ANIMATION_CLOSE));
    // While it fades out the dialog no longer counts as open, although it is still drawn. A second
    // close is refused and does not start the animation again.
    EXPECT_FALSE(m_pkGui->IsOpen(pkDialog));
    EXPECT_FALSE(m_pkGui->CloseDialog(pkDialog, GuiDialog::ANIMATION_CLOSE));
    auto* pkRenderer = static_cast<Wm3::NullRenderer*>(m_kSystem.GetRenderer());
    m_pkGui->Update(GuiDialog::CLOSE_TIME * 0.5);
    // Clears the recorded images so that the checks see those of the next draw alone.
    pkRenderer->ClearBuffers();
    m_pkGui->Draw(pkRenderer);
    ASSERT_FALSE(pkRenderer->GetScreenImagesDrawn().empty());
    // Halfway through the closing time the alpha has dropped to about 0.5.
    EXPECT_NEAR(0.5f, pkRenderer->GetScreenImagesDrawn().front().m_fAlpha, 0.05f);
    m_pkGui->Update(GuiDialog::CLOSE_TIME);
    pkRenderer->ClearBuffers();
    m_pkGui->Draw(pkRenderer);
    EXPECT_TRUE(pkRenderer->GetScreenImagesDrawn().empty());
}

TEST_F(GuiActions, TextsSetBeforeOpeningApplyAndPersist)
{
    // Texts are set by the text key from the XML, not by the element's id, and before the dialog
    // is open.
    m_pkGui->SetString("box_message", u"Grüße");
    GuiDialog* pkFirst = m_pkGui->OpenDialog("box");
    EXPECT_EQ(u"Grüße", pkFirst->Find<GuiText>("message")->GetText());
    // Set while open: the open dialog shows it at once.
    m_pkGui->SetTranslation("box_message", "box_title");
    // The literal text gives way to the English entry of "box_title".
    EXPECT_EQ(u"Hello", pkFirst->Find<GuiText>("message")->GetText());
    m_pkGui->CloseDialog(pkFirst);
    GuiDialog* pkSecond = m_pkGui->OpenDialog("box");
    // The replacement belongs to the GUI system and not to the dialog object, so a newly opened
    // dialog shows it too.
    EXPECT_EQ(u"Hello", pkSecond->Find<GuiText>("message")->GetText());
    // Translated texts of the dialog's keys, and a key without any shows itself.
    GuiDialog* pkMenu = m_pkGui->OpenDialog("menu");
    EXPECT_EQ(u"OK", pkMenu->Find<GuiButton>("ok")->GetText());
    GuiDialog* pkProbe = m_pkGui->OpenDialog("probe");
    EXPECT_EQ(u"probe_label", pkProbe->Find<GuiText>("label")->GetText());
}

TEST_F(GuiActions, MissingDialogsAndTextsAreHarmless)
{
    LogCapture kLog;
    EXPECT_EQ(nullptr, m_pkGui->OpenDialog("nothere"));
    EXPECT_TRUE(kLog.Contains("gui.xml has no dialog nothere"));
    GuiDialog* pkMenu = m_pkGui->OpenDialog("menu");
    // An unknown name is ignored. The number in the next call is turned into text and the unit is
    // appended, giving "42 m".
    pkMenu->SetText("nothere", u"x");
    pkMenu->SetText("other", 42, " m");
    EXPECT_EQ(u"42 m", pkMenu->Find<GuiButton>("other")->GetText());
    std::u16string kText;
    EXPECT_FALSE(m_pkGui->GetText("nothere", kText));
    EXPECT_TRUE(m_pkGui->GetText("keys", kText));
    // The bracketed name comes back as written and is not replaced by the name of a key.
    EXPECT_EQ(u"Press [left]", kText);
}

TEST_F(GuiActions, KeyNames)
{
    // The numbers are bindings, key + 256 * device: 80 is a keyboard key and 257 the first mouse
    // button. Zero, negative numbers and device 2 have no name and give an empty text.
    const std::pair<int, std::u16string> akCases[] = {
        {80, u"Left"}, {4, u"A"}, {41, u"Escape"}, {44, u"Space"}, {256 + 1, u"Mouse 1"}, {0, u""}, {-3, u""},
        {2 * 256 + 4, u""}};
    for (const auto& rkCase : akCases)
        EXPECT_EQ(rkCase.second, m_pkGui->ScanCodeToString(rkCase.first)) << rkCase.first;
}

TEST_F(GuiActions, HiddenGuiDrawsNothing)
{
    m_pkGui->OpenDialog("menu");
    auto* pkRenderer = static_cast<Wm3::NullRenderer*>(m_kSystem.GetRenderer());
    pkRenderer->ClearBuffers();
    m_kSystem.RunFrame(0.1);
    const size_t uiDrawn = pkRenderer->GetScreenImagesDrawn().size();
    // Panel, frame, two buttons and the first button's text at least.
    EXPECT_GE(uiDrawn, 8u);
    m_pkGui->ToggleHideGui();
    pkRenderer->ClearBuffers();
    m_kSystem.RunFrame(0.2);
    EXPECT_TRUE(pkRenderer->GetScreenImagesDrawn().empty());
    m_pkGui->ToggleHideGui();
    pkRenderer->ClearBuffers();
    m_kSystem.RunFrame(0.3);
    // The same count as before shows that hiding left the dialog open and unchanged.
    EXPECT_EQ(uiDrawn, pkRenderer->GetScreenImagesDrawn().size());
}

}  // namespace
