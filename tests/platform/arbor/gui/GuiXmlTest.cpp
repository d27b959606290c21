/*
 * Builds GUIs from XML strings and checks what becomes of the good and the bad parts in them. Each
 * test loads its XML with MakeGui and then opens dialogs by id through m_pkGui, since elements can
 * be looked up only in a dialog that was opened. The tests that look for messages keep one
 * LogCapture alive across both steps, so it does not matter which of the two logs them. The last
 * test adds a dialog class of its own, which fills a list with rows built from a template.
 */
#include "GuiFixture.h"

#include "platform/arbor/gui/GuiButton.h"
#include "platform/arbor/gui/GuiContainer.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiText.h"

#include <string>

namespace {

using Wm3::GuiDialog;

// One row of the table in BadPartsAreLoggedAndLeftOut. The bad element shares its dialog with a
// good one, so a row can show that the fault costs only the bad element and not its neighbour or
// parent.
struct BadCase
{
    const char* m_acName;
    const char* m_acDialogXml;     // one dialog "d" with a bad part
    const char* m_acLogged;        // what the log names
    const char* m_acBuiltId;       // an element that is still built
    const char* m_acLeftOutId;     // the element left out (null: none)
};

// Elements ten levels deeper than the builder goes.
std::string DeepDialog()
{
    // The button kept stands directly in the dialog, before the nesting, so it does not depend on
    // the containers. The button deep sits inside twenty of them, past the limit of 16 that the
    // log names.
    std::string kXml = R"(<dialog id="d" width="100" height="100"><button id="kept" width="10" height="10"/>)";
    for (int i = 0; i < 20; ++i)
        kXml += R"(<container width="10" height="10">)";
    kXml += R"(<button id="deep" width="10" height="10"/>)";
    for (int i = 0; i < 20; ++i)
        kXml += "</container>";
    return kXml + "</dialog>";
}

class GuiXml : public GuiFixture
{
};

TEST_F(GuiXml, BadPartsAreLoggedAndLeftOut)
{
    // The table stores kDeep.c_str(), so this string has to live as long as akCases. Calling
    // DeepDialog inside the table would leave a dangling pointer.
    const std::string kDeep = DeepDialog();
    const BadCase akCases[] = {
        {"unknown element",
         R"(<dialog id="d" width="100" height="100"><button id="kept" width="10" height="10"/><wobble id="w"/></dialog>)",
         "unknown element <wobble> (line 1) in dialog d", "kept", "w"},
        {"bad number",
         R"(<dialog id="d" width="100" height="100"><button id="kept" width="10" height="10"/><button id="bad" width="wide" height="10"/></dialog>)",
         "<button> (line 1) in dialog d could not be built", "kept", "bad"},
        {"negative size",
         R"(<dialog id="d" width="100" height="100"><text id="kept" width="10" height="10"/><text id="bad" width="-4" height="10"/></dialog>)",
         "could not be built", "kept", "bad"},
        {"bad looks",
         R"(<dialog id="d" width="100" height="100"><text id="kept" width="10" height="10"/><text id="bad" width="4" height="10" color="red" align="middle"/></dialog>)",
         "color=\"red\"", "kept", "bad"},
        {"bad flag",
         R"(<dialog id="d" width="100" height="100"><button id="kept" width="10" height="10"/><button id="bad" width="4" height="10" ghosted="maybe"/></dialog>)",
         "ghosted=\"maybe\"", "kept", "bad"},
        {"deep nesting", kDeep.c_str(), "nested deeper than 16 levels", "kept", "deep"},
        {"dialog inside", R"(<dialog id="d" width="100" height="100"><text id="kept" width="10" height="10"/><dialog id="inner" width="10" height="10"/></dialog>)",
         "a dialog inside a dialog", "kept", "inner"},
        {"child of a leaf", R"(<dialog id="d" width="100" height="100"><button id="kept" width="10" height="10"><text id="inner" width="1" height="1"/></button></dialog>)",
         "holds no elements", "kept", "inner"},
    };
    for (const BadCase& rkCase : akCases)
    {
        // A new capture for each row, so that a message from an earlier row cannot satisfy the
        // check of a later one.
        LogCapture kLog;
        const std::string kXml = std::string("<gui>") + rkCase.m_acDialogXml + "</gui>";
        ASSERT_TRUE(MakeGui(kXml.c_str())) << rkCase.m_acName;
        GuiDialog* pkDialog = m_pkGui->OpenDialog("d");
        // The lookups below go through this pointer, so a null dialog has to end the test here.
        ASSERT_NE(nullptr, pkDialog) << rkCase.m_acName;
        EXPECT_TRUE(kLog.Contains(rkCase.m_acLogged)) << rkCase.m_acName;
        EXPECT_NE(nullptr, pkDialog->GetElementByID(rkCase.m_acBuiltId)) << rkCase.m_acName;
        EXPECT_EQ(nullptr, pkDialog->GetElementByID(rkCase.m_acLeftOutId)) << rkCase.m_acName;
    }
}

TEST_F(GuiXml, DialogsThatCannotBeBuiltAreNamedAndTheOthersOpen)
{
    LogCapture kLog;
    ASSERT_TRUE(MakeGui(R"(<gui>
      <dialog width="100" height="100"/>
      <dialog id="nosize"/>
      <dialog id="badsize" width="x" height="10"/>
      <gadget id="strange" width="10" height="10"/>
      <template><button width="1" height="1"/></template>
      <dialog id="fine" width="100" height="100"/>
    </gui>)"));
    EXPECT_TRUE(kLog.Contains("<dialog> (line 2) has no id"));
    EXPECT_TRUE(kLog.Contains("unknown dialog element <gadget> (line 5, id strange)"));
    EXPECT_TRUE(kLog.Contains("a <template> (line 6) has no name"));
    // Both dialogs have an id but no usable size: one gives none, the other has the width "x".
    // MakeGui still succeeds, and the failure shows as a null result when the dialog is opened.
    EXPECT_EQ(nullptr, m_pkGui->OpenDialog("nosize"));
    EXPECT_EQ(nullptr, m_pkGui->OpenDialog("badsize"));
    EXPECT_TRUE(kLog.Contains("the dialog badsize could not be built"));
    EXPECT_EQ(nullptr, m_pkGui->OpenDialog("strange"));
    // This dialog stands after all the bad entries, so opening it shows that none of them stopped
    // the reading.
    EXPECT_NE(nullptr, m_pkGui->OpenDialog("fine"));
}

TEST_F(GuiXml, ARootThatIsNotGuiIsRefusedAndAReloadKeepsTheOld)
{
    // A wrong root and an empty text, which has no root element at all, are both refused on the
    // first load.
    EXPECT_FALSE(MakeGui("<menus/>"));
    EXPECT_FALSE(MakeGui(""));
    ASSERT_TRUE(MakeGui(R"(<gui><dialog id="a" width="10" height="10"/></gui>)"));
    TiXmlDocument kBad;
    kBad.Parse("<nogui/>");
    // Both refusals must come before the old XML is given up, because dialog a has to open
    // afterwards.
    EXPECT_FALSE(m_pkGui->LoadXml(kBad.RootElement()));
    EXPECT_FALSE(m_pkGui->LoadXml(nullptr));
    EXPECT_NE(nullptr, m_pkGui->OpenDialog("a"));
    // A reload gives dialogs opened later the new XML; the kept copy outlives
    // the document it came from.
    {
        TiXmlDocument kNew;
        kNew.Parse(R"(<gui><dialog id="b" width="10" height="10"/></gui>)");
        EXPECT_TRUE(m_pkGui->LoadXml(kNew.RootElement()));
    }
    // A reload replaces the XML as a whole and merges nothing: a could be opened a moment ago and
    // is now unknown.
    EXPECT_EQ(nullptr, m_pkGui->OpenDialog("a"));
    EXPECT_NE(nullptr, m_pkGui->OpenDialog("b"));
}

// Rows built from a template while a dialog is created take their texts from
// that dialog.
class RowsDialog : public GuiDialog
{
public:
    using GuiDialog::GuiDialog;
    // Relies on the elements from the XML being there already, so that list can be found. Each
    // pass builds a new container from the same template. m_acRow is set before Load because the
    // button asks for its text while its row is made, and it is cleared at the end so that later
    // requests go to the base class.
    void Created() override
    {
        auto* pkList = Find<Wm3::GuiContainer>("list");
        for (const char* acName : {"Anna", "Ben"})
        {
            m_acRow = acName;
            pkList->AddChild(GetSystem()->Load(GetSystem()->FindXML("row", "")));
        }
        m_acRow = nullptr;
    }
    // The buttons of both rows have the same id, so the id cannot tell them apart. The answer
    // depends on which row is being built at the time of the call.
    bool GetText(const char* acId, const char* acKey, std::u16string& rkText) override
    {
        if (m_acRow && std::string(acId) == "row_name")
        {
            // Widens one char at a time, which gives correct UTF-16 only for ASCII names such as
            // these two.
            rkText.assign(m_acRow, m_acRow + std::char_traits<char>::length(m_acRow));
            return true;
        }
        return GuiDialog::GetText(acId, acKey, rkText);
    }

private:
    const char* m_acRow = nullptr;
};

TEST_F(GuiXml, TemplatesBuildRowsWithTheDialogsTexts)
{
    ASSERT_TRUE(MakeGui(R"(<gui>
      <template name="row"><container width="100" height="20"><button id="row_name" width="100" height="20"/></container></template>
      <rows id="people" width="200" height="200"><container id="list" width="200" height="200"/></rows>
    </gui>)"));
    // The element name rows selects this factory when OpenDialog builds the dialog. The factory
    // ignores the XML element and repeats its id and size by hand, so the two places have to
    // change together.
    m_pkGui->RegisterElementFactory("rows", [](const TiXmlElement*, Wm3::GuiSystem* pkSystem) {
        return new RowsDialog(pkSystem, "people", 0, 0, 200, 200);
    });
    GuiDialog* pkDialog = m_pkGui->OpenDialog("people");
    ASSERT_NE(nullptr, pkDialog);
    auto* pkList = pkDialog->Find<Wm3::GuiContainer>("list");
    ASSERT_EQ(2, pkList->GetChildQuantity());
    // The search starts at each row and not at the dialog, because the id occurs twice. The cast
    // holds because the outer element of the template is a container.
    EXPECT_EQ(u"Anna", static_cast<Wm3::GuiContainer*>(pkList->GetChild(0))->Find<Wm3::GuiButton>("row_name")->GetText());
    EXPECT_EQ(u"Ben", static_cast<Wm3::GuiContainer*>(pkList->GetChild(1))->Find<Wm3::GuiButton>("row_name")->GetText());
    EXPECT_EQ(nullptr, m_pkGui->FindXML("nothere"));
    // Null in gives null out, so the result of FindXML can go straight into Load, as Created does.
    EXPECT_EQ(nullptr, m_pkGui->Load(nullptr));
}

}  // namespace
