/*
 * Sets up an engine system whose GUI, application, mode and state note the actions that reach
 * them, and feeds it input as posted events. The overrides write their entry before they call the
 * base class, so the trace shows the order of arrival. MakeGui has to run before a test uses the
 * GUI pointer, which is null until then.
 */
#include "GuiFixture.h"

#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/event/KeyEvent.h"
#include "platform/arbor/event/MouseEvent.h"
#include "platform/arbor/event/TextEvent.h"
#include "platform/arbor/gui/GuiElement.h"

#include <tinyxml.h>

namespace {

// An action without an element is noted as "null" and does not crash the test.
std::string Entry(const char* acWhere, Wm3::GuiElement* pkElement)
{
    return std::string(acWhere) + ":" + (pkElement ? static_cast<const char*>(pkElement->GetID()) : "null");
}

}  // namespace

// The state is the last stop, so it notes the action and passes nothing on.
void TracingState::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    m_rkTrace.push_back(Entry("state", pkElement));
}

void TracingMode::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    m_rkTrace.push_back(Entry("mode", pkElement));
    Mode::NotifyElementAction(pkElement);
}

void TracingApplication::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    m_rkTrace.push_back(Entry("application", pkElement));
    ArkApplication::NotifyElementAction(pkElement);
}

void TracingGui::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    m_rkTrace.push_back(Entry("system", pkElement));
    GuiSystem::NotifyElementAction(pkElement);
}

GuiFixture::GuiFixture() : m_kSystem(DEMO_INSTALLED, nullptr), m_kApplication(m_kTrace), m_pkGui(nullptr)
{
    m_kSystem.SetApplication(&m_kApplication);
    Wm3::DisplayMode kMode;
    kMode.Width = 1280;
    kMode.Height = 720;
    m_kSystem.CreateDisplay(kMode, Wm3::BufferParams());
}

GuiFixture::~GuiFixture()
{
    // The GUI goes while the application is still attached. The application must be detached
    // because it is declared after the system and is destroyed before it, which would leave the
    // system with a dangling pointer.
    m_kSystem.SetGuiSystem(nullptr);
    m_kSystem.SetApplication(nullptr);
}

bool GuiFixture::MakeGui(const char* acGuiXml, const char* acStringsXml)
{
    TiXmlDocument kStrings;
    if (acStringsXml)
        kStrings.Parse(acStringsXml);
    auto pkTable = std::make_unique<Wm3::StringTable>(acStringsXml ? kStrings.RootElement() : nullptr);
    pkTable->SetDefaultLanguage("en");
    m_kSystem.SetStringTable(std::move(pkTable));
    m_kSystem.SetGuiSystem(nullptr);
    auto pkGui = std::make_unique<TracingGui>(m_kTrace);
    // Ownership moves to the system below, so this plain pointer is valid until the GUI system is
    // next replaced.
    m_pkGui = pkGui.get();
    TiXmlDocument kDocument;
    kDocument.Parse(acGuiXml);
    // The GUI is installed even when Init fails; the result just tells the test about it.
    const bool bInit = pkGui->Init(kDocument.RootElement());
    m_kSystem.SetGuiSystem(std::move(pkGui));
    return bInit;
}

// The last argument says whether the key is released, so this is one press followed by its
// release.
void GuiFixture::Press(int iKeyCode)
{
    m_kSystem.PostEvent(Wm3::KeyEvent(0, iKeyCode, 0, false));
    m_kSystem.PostEvent(Wm3::KeyEvent(0, iKeyCode, 0, true));
}

void GuiFixture::Type(const std::u16string& rkText)
{
    m_kSystem.PostEvent(Wm3::TextEvent(rkText));
}

// The pointer must move first, since the button events carry no position. Device 1 is the mouse,
// and fractions of a pixel are cut off.
void GuiFixture::ClickAt(float fX, float fY)
{
    m_kSystem.PostEvent(Wm3::MouseEvent(static_cast<int>(fX), static_cast<int>(fY)));
    m_kSystem.PostEvent(Wm3::KeyEvent(1, Wm3::KEY_MOUSE_LEFT, 0, false));
    m_kSystem.PostEvent(Wm3::KeyEvent(1, Wm3::KEY_MOUSE_LEFT, 0, true));
}

void GuiFixture::Click(const Wm3::GuiElement* pkElement)
{
    ClickAt(pkElement->GetScreenX() + pkElement->GetWidth() * 0.5f,
            pkElement->GetScreenY() + pkElement->GetHeight() * 0.5f);
}
