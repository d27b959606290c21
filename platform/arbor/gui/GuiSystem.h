#pragma once

#include "base/core/String.h"

#include <tinyxml.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Wm3 {

class ArkApplication;
class Event;
class FileIO;
class GuiBuilder;
class GuiDialog;
class GuiElement;
class GuiFont;
class GuiPainter;
class Renderer;
class StringTable;

// The engine's GUI: builds dialogs and HUDs from gui.xml (the format is in
// docs/gui-xml.md), keeps them open in order, routes input to the top one,
// animates and draws them, and reports element actions.
//
// Dialogs are held by handle: a GuiDialog* stays valid until the dialog is
// closed and the action being handled (if any) has returned; closing one
// that is not open (or null) does nothing. A dialog closed inside an
// element action lives until the outermost action returns, and one closed
// with animation 5 until the animation ends.
//
// An element action goes, in order: NotifyElementAction of this system
// (a derived system hooks in here), the element's dialog, the application,
// its current mode and the mode's state. When the dialog's own handler did
// not hand the action on, the system hands it to the application itself, so
// the current state sees every action (a message box that closes itself on
// "okay" too).
//
// Texts set with SetString and SetTranslation are kept: they show in every
// element with that text key, in the dialogs open now and those opened
// later. Translations come from the engine's string table; a translated text
// with '[' goes through the application's ReplaceKeyPlaceholders.
class GuiSystem
{
public:
    // What a factory gets: the XML element and the system. It answers the
    // element, or null when the XML is not one it can build (the factory
    // logs why).
    using ElementFactory = std::function<GuiElement*(const TiXmlElement*, GuiSystem*)>;

    // The GUI on the engine system's file access, string table and
    // application (ArkSystem::mpSystem when it exists, else none of them).
    GuiSystem();
    virtual ~GuiSystem();

    GuiSystem(const GuiSystem&) = delete;
    GuiSystem& operator=(const GuiSystem&) = delete;

    // Keeps a copy of the gui.xml root element (LoadXml) and reads the font
    // it names. False for a null node or one that is not a <gui> element.
    virtual bool Init(TiXmlNode* pkNode);
    // The developer reload: a new gui.xml root for dialogs opened from now
    // on (a copy is kept; the node may go). Open dialogs stay as they are.
    // False, the old XML kept, for a node that is not a <gui> element.
    virtual bool LoadXml(TiXmlNode* pkNode);

    // Builds XML elements named acName with the factory (replacing one
    // registered before).
    void RegisterElementFactory(const char* acName, ElementFactory kFactory);

    // The element action entry (see above); the base hands the action to the
    // element's dialog, then to the application when the dialog did not.
    virtual void NotifyElementAction(GuiElement* pkElement);

    // Opens the dialog with the id from gui.xml on top: modal dialogs keep
    // input from those below; a non-empty text is shown by the dialog's
    // "title" text element; the animation as GuiDialog lists. Null, logged,
    // when gui.xml has no such dialog or it cannot be built.
    virtual GuiDialog* OpenDialog(const char* acName);
    virtual GuiDialog* OpenDialog(const char* acName, bool bModal);
    virtual GuiDialog* OpenDialog(const char* acName, bool bModal, const std::u16string& rkText, int iAnimation);
    // Closes the dialog (null: the top dialog, HUDs aside) with the
    // animation; false when it was not open.
    virtual bool CloseDialog();
    virtual bool CloseDialog(GuiDialog* pkDialog);
    virtual bool CloseDialog(GuiDialog* pkDialog, int iAnimation);
    // Closes every dialog and HUD at once.
    void CloseAll();

    // Opens the gui.xml dialog as a HUD: drawn below the dialogs without a
    // panel and given no input, placed as GuiDialog::SetPosition (iHorizontal,
    // iVertical, fOffset), with the animation. Closed with CloseDialog.
    GuiDialog* OpenHUD(const char* acName, int iAnimation, int iHorizontal, int iVertical, float fOffset);

    // Whether the dialog or HUD is open (and not closing).
    bool IsOpen(const GuiDialog* pkDialog) const;
    // The top open dialog (HUDs aside), or null.
    GuiDialog* GetTopDialog() const;
    int GetOpenQuantity() const;
    // Open dialog or HUD i (0 ... GetOpenQuantity() - 1) in the order
    // opened, or null.
    GuiDialog* GetOpenDialog(int i) const;

    // Keeps a text for the key (see above).
    void SetString(const char* acKey, const std::u16string& rkText);
    // Keeps the translation of acTextKey for the key (the text key itself
    // when it has none).
    void SetTranslation(const char* acKey, const char* acTextKey);
    // The text kept for the key by SetString or SetTranslation.
    bool GetSetText(const char* acKey, std::u16string& rkText) const;

    // The translation of the key in the section (null or empty: none) from
    // the string table, key placeholders replaced. False, rkText emptied,
    // when there is none.
    bool GetText(const char* acKey, const char* acSection, std::u16string& rkText) const;
    bool GetText(const char* acKey, std::u16string& rkText) const { return GetText(acKey, nullptr, rkText); }

    // A top-level element of gui.xml: the <template> with the name, else the
    // dialog with the id; null when there is none. acSecond is unused.
    const TiXmlElement* FindXML(const char* acName, const char* acSecond = "") const;
    // Builds the element (and what it holds) from XML; its texts come from
    // the dialog being created or else the top dialog. The caller owns it;
    // null, logged, when it cannot be built.
    GuiElement* Load(const TiXmlElement* pkElement);

    // The developer switch: while hidden, nothing is drawn.
    void ToggleHideGui() { m_bHidden = !m_bHidden; }
    bool IsHidden() const { return m_bHidden; }

    // The name of a key binding (device number times 256 plus the key's
    // number, KeyCodes.h) as a player reads it: "Left", "A", "Mouse 1"; empty
    // for 0 and numbers of no key.
    std::u16string ScanCodeToString(int iBinding) const;

    // Input: keys and typed text for the top dialog, clicks for the dialog
    // under the mouse (only the top one while it is modal). True when the GUI
    // used the event.
    bool HandleEvent(const Event& rkEvent);

    // Advances the animations by the frame time and lets closed dialogs go.
    void Update(double dFrameTime);
    // Draws the HUDs, then the dialogs, in the order opened.
    void Draw(Renderer* pkRenderer);

    void SetScreenSize(int iWidth, int iHeight);
    int GetScreenWidth() const { return m_iScreenWidth; }
    int GetScreenHeight() const { return m_iScreenHeight; }
    double GetTime() const { return m_dTime; }

    // For the engine's dialogs: hands the action to the application and
    // notes that it went there.
    void NotifyApplication(GuiElement* pkElement);
    // For elements: runs an action through NotifyElementAction, with the
    // dialogs closed meanwhile kept alive until it returns.
    void DispatchElementAction(GuiElement* pkElement);

    // The application that gets actions and replaces key placeholders; the
    // engine system's application by default.
    void SetApplication(ArkApplication* pkApplication) { m_pkApplication = pkApplication; }
    // The string table translations come from; the engine system's by
    // default.
    void SetStringTable(const StringTable* pkTable) { m_pkStringTable = pkTable; }

    // The name of the font file in the installation when gui.xml names none.
    static constexpr const char* DEFAULT_FONT = "fonts/DejaVuSans.ttf";

private:
    struct OpenEntry
    {
        std::unique_ptr<GuiDialog> m_pkDialog;
        bool m_bClosing = false;
    };

    const TiXmlElement* FindDialogXml(const char* acName) const;
    GuiDialog* Build(const char* acName);
    void Remove(std::vector<OpenEntry>::iterator it);
    void ReleaseClosed();
    void RefreshTexts(const char* acKey);
    bool HandleClick(float fX, float fY);

    std::unique_ptr<TiXmlElement> m_pkXml;
    std::map<std::string, ElementFactory> m_kFactories;
    std::map<std::string, std::u16string> m_kSetTexts;
    std::vector<OpenEntry> m_kOpen;
    std::vector<std::unique_ptr<GuiDialog>> m_kClosed;
    std::unique_ptr<GuiFont> m_pkFont;
    std::unique_ptr<GuiPainter> m_pkPainter;
    std::unique_ptr<GuiBuilder> m_pkBuilder;
    ArkApplication* m_pkApplication;
    const StringTable* m_pkStringTable;
    const FileIO* m_pkFiles;
    GuiDialog* m_pkCreating;
    int m_iDispatchDepth;
    bool m_bForwarded;
    bool m_bHidden;
    int m_iScreenWidth, m_iScreenHeight;
    float m_fMouseX, m_fMouseY;
    double m_dTime;
};

}  // namespace Wm3
