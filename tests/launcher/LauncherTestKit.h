#pragma once

#include "platform/arbor/app/ArkApplication.h"
#include "platform/arbor/config/StringTable.h"
#include "platform/arbor/file/FileIO.h"
#include "platform/win/WinApi.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <tinyxml.h>
#include <vector>

// What the launcher tests share: an application with a settable first start,
// the demo installation's strings and picture, finding controls, input in
// client coordinates and screenshots compared with the kept references.

// An application whose system configuration lives in the working directory
// and whose first start is what the test says.
class TestApplication : public Wm3::ArkApplication
{
public:
    bool IsFirstStart() const override { return m_bFirstStart; }
    void NotifyShutdown(int) override {}
    void SetFirstStart(bool bFirstStart) { m_bFirstStart = bFirstStart; }

private:
    bool m_bFirstStart = false;
};

// The demo installation's file access and its strings in English.
const Wm3::FileIO& GetDemoFiles();
Wm3::StringTable& GetDemoStrings();

// The first child of the window of that class whose text (or, for an empty
// text, id) matches; null when none does.
HWND FindControl(HWND hWindow, const std::u16string& rkClass, const std::u16string& rkText);
HWND FindControlById(HWND hWindow, const std::u16string& rkClass, int iId);
std::vector<HWND> FindControls(HWND hWindow, const std::u16string& rkClass);
std::u16string GetText(HWND hWnd);
// A child's rectangle in its window's client coordinates.
RECT GetClientPlace(HWND hChild);

// Input for the window under test, in its client coordinates.
class Input
{
public:
    virtual ~Input() = default;
    virtual void Push(SDL_Event kEvent) = 0;

    void Key(SDL_Keycode eKey, Uint16 uiModifiers = KMOD_NONE);
    void Button(bool bDown, int x, int y);
    void Move(int x, int y, bool bLeftDown);
    void Click(int x, int y);
    // A click in the middle of a child window.
    void Click(HWND hChild);
    void Close();
};

// Input through the headless back end.
class HeadlessInput : public Input
{
public:
    void Push(SDL_Event kEvent) override;
};

// Input through SDL's event queue, for the window SDL shows.
class SdlInput : public Input
{
public:
    void Push(SDL_Event kEvent) override;
};

// Runs the steps one after the other, each when the window has nothing left
// to do (every message handled, everything painted); a step looks at the
// window and gives the next input. After the last step no more input comes.
class IdleScript
{
public:
    explicit IdleScript(std::vector<std::function<void()>> kSteps);
    ~IdleScript();
    size_t GetStepsRun() const { return m_uiNext; }

private:
    std::vector<std::function<void()>> m_kSteps;
    size_t m_uiNext;
};

// Compares a screenshot with the kept reference of that name: at most 0.5 %
// of the pixels may differ by more than 32 in a channel, and the mean
// difference over all channels must stay below 1.5. The screenshot is saved
// as <name>.png in the build's tests/launcher/screenshots either way; with
// LAUNCHER_UPDATE_REFERENCES=1 in the environment it becomes the reference.
// An empty result means the screenshot matches; otherwise it says how not.
std::string CompareWithReference(SDL_Surface* pkShot, const std::string& rkName);
bool MatchesReference(SDL_Surface* pkShot, const std::string& rkName);

// The configuration's selected text of an attribute, read back from a file.
std::string ReadSelected(const std::string& rkFile, const std::string& rkAttribute);
