#pragma once

#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>

class UpdaterRun;

// The update window and the clock of a run: every 100 ms it steps the
// run's Updater, shows its progress (status text, bar, remaining time and
// rate, a "Skip" button) and turns its final state into the run's result and
// restart target. Hidden in a check run. Destroying it ends the message loop
// with the run's result.
class UpdaterWindow
{
public:
    explicit UpdaterWindow(UpdaterRun& run);
    ~UpdaterWindow();
    UpdaterWindow(const UpdaterWindow&) = delete;
    UpdaterWindow& operator=(const UpdaterWindow&) = delete;

    // Creates the window (on the display, or in memory when there is none)
    // and its controls; shown in a window run.
    bool Create();
    // Runs the message loop until the window is destroyed; the run's result.
    int Run();

private:
    static LRESULT WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    void Tick();
    void HandleState(int state);
    void ShowProgress(int state);
    void Paint();
    void Finish();
    void SaveScreenshot(const char* name);
    void ShowError(const std::u16string& text);

    UpdaterRun& m_kRun;
    HWND m_hWindow = nullptr;
    HWND m_hStatus = nullptr;
    HWND m_hTime = nullptr;
    HWND m_hButton = nullptr;
    HFONT m_hFont = nullptr;
    RECT m_kBar{};
    int m_iPreviousState = 1;
    std::int64_t m_iLastSecond = -1;
    int m_iTicking = 0;
    bool m_bTimerOn = false;
    bool m_bDownloadShot = false;
    std::int64_t m_iNextTick = 0;
};
