#pragma once

#include "platform/arbor/gui/GuiSystem.h"

#include <map>
#include <memory>
#include <string>

namespace Wm3 {

class GuiDialog;
class GuiElement;

// Builds elements from gui.xml elements with the factory of each XML element
// name: the engine's own (dialog, hud, container, text, button, input,
// slider, radio, checkbox, image) and those registered. Whatever cannot be
// built (an unknown name, a bad or missing attribute, nesting deeper than
// MAX_DEPTH) is left out with a log line naming it, its line and its dialog;
// the rest is built.
class GuiBuilder
{
public:
    static constexpr int MAX_DEPTH = 16;

    explicit GuiBuilder(GuiSystem* pkSystem);

    void Register(const char* acName, GuiSystem::ElementFactory kFactory);
    bool IsRegistered(const char* acName) const;

    // A dialog from its gui.xml element: the factory's dialog with its
    // elements, texts asked of the dialog itself. Null when the factory
    // gives none or not a dialog.
    std::unique_ptr<GuiDialog> BuildDialog(const TiXmlElement* pkXml);
    // An element and what it holds, texts asked of pkTexts (may be null).
    std::unique_ptr<GuiElement> BuildElement(const TiXmlElement* pkXml, GuiDialog* pkTexts);

    // The element of the last built dialog that asked for the first focus.
    GuiElement* GetFirstFocus() const { return m_pkFirstFocus; }

private:
    std::unique_ptr<GuiElement> Build(const TiXmlElement* pkXml, GuiDialog* pkTexts, const char* acDialog,
                                      int iDepth);
    void BuildChildren(const TiXmlElement* pkXml, GuiElement* pkParent, GuiDialog* pkTexts, const char* acDialog,
                       int iDepth);
    // The looks and texts the attributes give; false (logged) for a bad one.
    bool ApplyAttributes(const TiXmlElement* pkXml, GuiElement* pkElement, GuiDialog* pkTexts, const char* acDialog);
    void RegisterEngineFactories();

    GuiSystem* m_pkSystem;
    std::map<std::string, GuiSystem::ElementFactory> m_kFactories;
    GuiElement* m_pkFirstFocus;
};

}  // namespace Wm3
