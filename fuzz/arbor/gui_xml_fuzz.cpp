// Builds the GUI from arbitrary gui.xml text, opens every dialog it names as
// a dialog and as a HUD, drives them with keys, typed text and clicks, and
// draws them on the null renderer.
#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/event/KeyEvent.h"
#include "platform/arbor/event/MouseEvent.h"
#include "platform/arbor/event/TextEvent.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiElement.h"
#include "platform/arbor/gui/GuiSystem.h"
#include "platform/arbor/xml/XmlParser.h"
#include "platform/wm3/renderer/NullRenderer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One GuiSystem built from the parsed document serves every name, so whatever one round of
// opening, input and drawing leaves behind is present for the next. The ids are gathered before
// any dialog opens, while elements found by name are built and freed during that same walk. No
// result is compared: a run fails only by crashing or tripping a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto document = Wm3::ParseXmlDocument(reinterpret_cast<const char*>(data), size, "gui.xml");
    if (!document)
        return 0;
    Wm3::GuiSystem gui;
    if (!gui.Init(document->RootElement()))
        return 0;
    std::vector<std::string> names;
    for (const TiXmlElement* e = document->RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
    {
        if (const char* id = e->Attribute("id"))
            names.emplace_back(id);
        // The element built here belongs to the caller; the unnamed use ends at once, so the
        // pointer frees it before the next sibling is read.
        if (const char* name = e->Attribute("name"))
            std::unique_ptr<Wm3::GuiElement> element(gui.Load(gui.FindXML(name)));
    }
    Wm3::NullRenderer renderer;
    for (const std::string& name : names)
    {
        gui.OpenHUD(name.c_str(), 4, 1, 2, 0.05f);
        Wm3::GuiDialog* dialog = gui.OpenDialog(name.c_str(), false, u"title", 4);
        gui.SetString(name.c_str(), u"text");
        for (int key : {Wm3::KEY_TAB, Wm3::KEY_RIGHT, Wm3::KEY_RETURN, Wm3::KEY_BACKSPACE, Wm3::KEY_DOWN,
                        Wm3::KEY_SPACE, Wm3::KEY_LEFT})
            gui.HandleEvent(Wm3::KeyEvent(0, key, 0, false));
        // The second character lies outside the basic plane, so the text is three UTF-16 units: x,
        // then the surrogate pair D83D DEB2.
        gui.HandleEvent(Wm3::TextEvent(u"x\U0001F6B2"));
        // The keys above may have closed the dialog, so the pointer is read only after the system
        // confirms it is still open.
        if (dialog && gui.IsOpen(dialog))
        {
            // The mouse has to move first because the button event carries no position: a dialog
            // at 100, 40 is clicked at 115, 55.
            gui.HandleEvent(Wm3::MouseEvent(static_cast<int>(dialog->GetX()) + 15, static_cast<int>(dialog->GetY()) + 15));
            gui.HandleEvent(Wm3::KeyEvent(1, Wm3::KEY_MOUSE_LEFT, 0, false));
        }
        gui.Update(0.1);
        gui.Draw(&renderer);
        renderer.ClearBuffers();
        gui.CloseDialog(nullptr, 5);
    }
    gui.Update(1.0);
    gui.CloseAll();
    return 0;
}
