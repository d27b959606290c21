#pragma once

#include "platform/arbor/app/ArkApplication.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/config/StringTable.h"
#include "platform/arbor/gui/GuiSystem.h"
#include "platform/arbor/mode/Mode.h"
#include "platform/arbor/mode/ModeState.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Where each element action arrived, in order ("system:ok", "dialog:ok",
// "application:ok", "mode:ok", "state:ok").
using ActionTrace = std::vector<std::string>;

class TracingState : public Wm3::ModeState
{
public:
    TracingState(Wm3::Mode* pkMode, ActionTrace& rkTrace) : ModeState(pkMode), m_rkTrace(rkTrace) {}
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;

private:
    ActionTrace& m_rkTrace;
};

class TracingMode : public Wm3::Mode
{
public:
    explicit TracingMode(ActionTrace& rkTrace) : m_rkTrace(rkTrace), m_kState(this, rkTrace) { SetState(&m_kState); }
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;

private:
    ActionTrace& m_rkTrace;
    TracingState m_kState;
};

class TracingApplication : public Wm3::ArkApplication
{
public:
    explicit TracingApplication(ActionTrace& rkTrace) : m_rkTrace(rkTrace), m_kMode(rkTrace) { SetMode(&m_kMode); }
    ~TracingApplication() override { SetMode(nullptr); }
    void NotifyShutdown(int) override {}
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;

private:
    ActionTrace& m_rkTrace;
    TracingMode m_kMode;
};

// A GUI system that notes the actions it gets first.
class TracingGui : public Wm3::GuiSystem
{
public:
    explicit TracingGui(ActionTrace& rkTrace) : m_rkTrace(rkTrace) {}
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;

private:
    ActionTrace& m_rkTrace;
};

// The engine system on the demo installation (for the font) with a tracing
// application, a string table of the given strings.xml text, a 1280 x 720
// null display, and a tracing GUI built from the gui.xml text.
class GuiFixture : public ::testing::Test
{
protected:
    GuiFixture();
    ~GuiFixture() override;

    // Builds the GUI; false when its Init failed.
    bool MakeGui(const char* acGuiXml, const char* acStringsXml = nullptr);
    // Input as the window would post it.
    void Press(int iKeyCode);
    void Type(const std::u16string& rkText);
    void ClickAt(float fX, float fY);
    // The centre of the element on the screen.
    void Click(const Wm3::GuiElement* pkElement);

    ActionTrace m_kTrace;
    Wm3::ArkSystem m_kSystem;
    TracingApplication m_kApplication;
    TracingGui* m_pkGui;
};
