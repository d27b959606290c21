/*
 * Runs the update from a window's message loop, with the window hidden for check runs. Create
 * builds the window and an idle handler that posts a tick about every 100 ms; Run dispatches it to
 * Tick, which advances the Updater by one Step and passes its state to HandleState. That shows
 * progress or sets the run's result and restart target and calls Finish. Finish destroys the
 * window, and WM_DESTROY posts the result as the exit code that Run returns. Create must therefore
 * succeed before Run, and the result must be set before Finish.
 */
#include "updater/program/UpdaterWindow.h"

#include "base/log/UpdaterLog.h"
#include "platform/os/Clock.h"
#include "platform/win/WinApi.h"
#include "platform/win/WinLayer.h"
#include "updater/client/UiTexts.h"
#include "updater/program/MessageBox.h"
#include "updater/program/ProgressText.h"
#include "updater/program/UpdaterRun.h"

#include <SDL_image.h>
#include <algorithm>
#include <cstdio>

namespace {

constexpr char16_t ClassName[] = u"NorbeckEasyPatcherClass";
constexpr char16_t WindowTitle[] = u"Norbeck Easy Patcher";
constexpr int OuterWidth = 320;
constexpr int OuterHeight = 160;
constexpr int TickMs = 100;
// The clock's message (the first of the application's own numbers).
constexpr UINT WM_UPDATERTICK = 0x8002;

std::u16string Number(std::int64_t value)
{
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

// Null gives an empty text. The cast keeps bytes above 127 from being sign-extended: 0xE9 becomes
// U+00E9, not U+FFE9.
std::u16string Widen(const char* text)
{
    std::u16string wide;
    for (; text && *text; ++text)
        wide += static_cast<unsigned char>(*text);
    return wide;
}

}  // namespace

UpdaterWindow::UpdaterWindow(UpdaterRun& run) : m_kRun(run)
{
}

UpdaterWindow::~UpdaterWindow()
{
    // The handler captures this, so it goes first. DestroyWindow then still reaches WindowProc,
    // which reads m_kRun, so the run must outlive the window; the font goes after the controls
    // that use it.
    Win::SetIdleHandler({});
    if (m_hWindow)
        DestroyWindow(m_hWindow);
    if (m_hFont)
        DeleteObject(m_hFont);
}

bool UpdaterWindow::Create()
{
    // A window class can be registered only once per process. A failed attempt leaves the flag
    // false, so a later Create tries again.
    static bool s_bRegistered = false;
    if (!s_bRegistered)
    {
        WNDCLASSEXW kClass{};
        kClass.cbSize = sizeof(kClass);
        kClass.style = CS_HREDRAW | CS_VREDRAW;
        kClass.lpfnWndProc = WindowProc;
        kClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        kClass.lpszClassName = ClassName;
        s_bRegistered = RegisterClassExW(&kClass) != 0;
        if (!s_bRegistered)
            return false;
    }
    // Centred in the work area (its left half when it spans two screens).
    RECT kArea;
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT;
    if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &kArea, 0))
    {
        // More than twice as wide as high counts as two screens: 3840 x 1080 is cut to 1920, which
        // puts the window at x = (1920 - 320) / 2 = 800 and y = (1080 - 160) / 2 = 460.
        if (kArea.right - kArea.left > 2 * (kArea.bottom - kArea.top))
            kArea.right = kArea.left + (kArea.right - kArea.left) / 2;
        x = (kArea.left + kArea.right - OuterWidth) / 2;
        y = (kArea.top + kArea.bottom - OuterHeight) / 2;
    }
    const DWORD dwStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    m_hWindow = CreateWindowExW(0, ClassName, WindowTitle, dwStyle, x, y, OuterWidth, OuterHeight, nullptr, nullptr,
                                nullptr, nullptr);
    // When no window can be made, the headless backend is tried once with the same values, so the
    // update can run without a display.
    if (!m_hWindow && Win::UseHeadlessBackend())
    {
        WriteUpdaterLog("no display: the window runs in memory");
        m_hWindow = CreateWindowExW(0, ClassName, WindowTitle, dwStyle, x, y, OuterWidth, OuterHeight, nullptr,
                                    nullptr, nullptr, nullptr);
    }
    if (!m_hWindow)
        return false;
    // Set only after creation; messages sent while the window is being created find no pointer and
    // go to DefWindowProcW.
    SetWindowLongW(m_hWindow, GWL_USERDATA, reinterpret_cast<LONG_PTR>(this));

    RECT kClient;
    GetClientRect(m_hWindow, &kClient);
    // The margin m is a 32nd of the client width and all positions derive from it. With w = 320
    // and m = 10 the time text spans 10 to 155 and the button 165 to 310, which leaves one margin
    // between them and at the right edge.
    const int w = kClient.right, h = kClient.bottom, m = w / 32;
    m_hFont = CreateFontW(15, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial");
    m_hStatus = CreateWindowExW(0, u"STATIC", GetUiText(UiTextCheckingVersion), WS_CHILD | WS_VISIBLE, m, m,
                                w - 2 * m, h / 2 - 3 * m, m_hWindow, nullptr, nullptr, nullptr);
    m_kBar = RECT{m, h / 2 - 2 * m, w - m, h / 2 + m};
    m_hTime = CreateWindowExW(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE, m, h - 4 * m, (w - m) / 2 - m, 3 * m,
                              m_hWindow, nullptr, nullptr, nullptr);
    m_hButton = CreateWindowExW(0, u"BUTTON", GetUiText(UiTextSkip), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                (w + m) / 2, h - 4 * m, (w - m) / 2 - m, 3 * m, m_hWindow, nullptr, nullptr, nullptr);
    for (HWND hControl : {m_hStatus, m_hTime, m_hButton})
        SendMessageW(hControl, WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), 0);
    // A hidden window still receives posted messages, so check runs tick in the same way.
    ShowWindow(m_hWindow, m_kRun.IsWindowRun() ? SW_SHOW : SW_HIDE);
    UpdateWindow(m_hWindow);

    // The clock: whenever the layer has nothing else to do it waits for the
    // next tick and posts it (not while a message box waits for the user).
    m_bTimerOn = true;
    m_iNextTick = Os::MonotonicMilliseconds() + TickMs;
    Win::SetIdleHandler([this] {
        if (!m_bTimerOn || !m_hWindow || IsMessageBoxOpen())
            return;
        const std::int64_t wait = m_iNextTick - Os::MonotonicMilliseconds();
        if (wait > 0)
            Os::SleepMilliseconds(static_cast<int>(std::min<std::int64_t>(wait, TickMs)));
        // Counted from now and not from the missed time, so a slow step is not followed by a burst
        // of ticks.
        m_iNextTick = Os::MonotonicMilliseconds() + TickMs;
        PostMessageW(m_hWindow, WM_UPDATERTICK, 2, 0);
    });
    return true;
}

int UpdaterWindow::Run()
{
    MSG kMsg;
    int iResult;
    while ((iResult = GetMessageW(&kMsg, nullptr, 0, 0)) > 0)
    {
        // Keyboard navigation such as Tab is handled by IsDialogMessageW; what it has processed
        // must not be dispatched again.
        if (!IsDialogMessageW(m_hWindow, &kMsg))
            DispatchMessageW(&kMsg);
    }
    // 0 means WM_QUIT, whose wParam is the code posted in WM_DESTROY. A negative value is an error
    // of GetMessageW, for which the run's own result is used.
    return iResult == 0 ? static_cast<int>(kMsg.wParam) : m_kRun.GetResult();
}

LRESULT UpdaterWindow::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    auto* pkWindow = reinterpret_cast<UpdaterWindow*>(GetWindowLongW(hWnd, GWL_USERDATA));
    if (!pkWindow)
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    switch (uMsg)
    {
    case WM_UPDATERTICK:
        pkWindow->Tick();
        return 0;
    case WM_PAINT:
        pkWindow->Paint();
        return 0;
    case WM_COMMAND:
        // The button: the user skips the update and the game starts.
        pkWindow->m_bTimerOn = false;
        pkWindow->m_kRun.SetRestartExecute();
        pkWindow->Finish();
        return 0;
    case WM_DESTROY:
        // Clearing the handle keeps the idle handler, Finish and the destructor away from the
        // destroyed window.
        pkWindow->m_hWindow = nullptr;
        pkWindow->m_bTimerOn = false;
        // The result is read at this moment; a SetResult after Finish would not reach the exit
        // code.
        PostQuitMessage(pkWindow->m_kRun.GetResult());
        return 0;
    default:
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }
}

void UpdaterWindow::ShowError(const std::u16string& text)
{
    const std::u16string message = std::u16string(GetUiText(UiTextError)) + u"\n" + text;
    if (m_kRun.IsWindowRun())
        ShowMessageBox(message);
    WriteUpdaterLogW(message.c_str());
}

void UpdaterWindow::Tick()
{
    Updater* pkUpdater = m_kRun.GetUpdater();
    // A tick that arrives while another is still being handled, for instance from a nested message
    // loop, is dropped, so Step is never entered twice. Ticks still queued after the end are
    // dropped as well.
    if (m_iTicking > 0 || !m_bTimerOn || !pkUpdater)
        return;
    ++m_iTicking;
    // True ends the run here without HandleState; false means the update goes on and its state
    // decides.
    if (pkUpdater->Step(0))
    {
        // Switched off before the error is shown, so no further tick is posted meanwhile.
        m_bTimerOn = false;
        if (!pkUpdater->GetErrorText().empty())
            ShowError(pkUpdater->GetErrorText());
        // A window run starts the game even after an error or offline; a check run only reports
        // through its result.
        if (m_kRun.IsWindowRun())
            m_kRun.SetRestartExecute();
        else
            m_kRun.SetResult(pkUpdater->GetState() == Updater::StateOffline ? UpdaterRun::ResultOffline
                                                                              : UpdaterRun::ResultDone);
        Finish();
    }
    else
    {
        const int state = pkUpdater->GetState();
        if (state != m_iPreviousState)
            WriteUpdaterLog(("state " + std::to_string(state)).c_str());
        HandleState(state);
        // Updated last, because HandleState and ShowProgress compare against the state of the tick
        // before.
        m_iPreviousState = state;
    }
    --m_iTicking;
}

void UpdaterWindow::HandleState(int state)
{
    Updater& updater = *m_kRun.GetUpdater();
    const bool bWindowRun = m_kRun.IsWindowRun();
    // True only on the first tick in a state; it keeps one-time output and messages from
    // repeating.
    const bool bEntered = state != m_iPreviousState;
    switch (state)
    {
    case Updater::StateStart:
    case Updater::StatePacketSaved:
        // A check run stops here, while a window run simply waits for the next tick.
        if (!bWindowRun)
        {
            m_kRun.SetResult(UpdaterRun::ResultDone);
            Finish();
        }
        break;
    case Updater::StateOffline:
        m_kRun.SetResult(UpdaterRun::ResultOffline);
        if (bWindowRun)
            m_kRun.SetRestartExecute();
        Finish();
        break;
    case Updater::StateVersionFile:
    case Updater::StateUpdaterDownload:
    case Updater::StatePacketDownload:
        if (bWindowRun)
        {
            if (state == Updater::StateUpdaterDownload && bEntered)
                SetWindowTextW(m_hStatus, GetUiText(UiTextNewUpdater));
            ShowProgress(state);
        }
        else if (state != Updater::StateVersionFile)
        {
            m_kRun.SetResult(state == Updater::StateUpdaterDownload ? UpdaterRun::ResultNewUpdater
                                                                    : UpdaterRun::ResultDone);
            Finish();
        }
        break;
    case Updater::StatePacketList:
        if (!bWindowRun)
        {
            // This is the answer of a check run: anything left to fetch gives ResultPacketsNeeded,
            // otherwise the version hash is printed and handed to the watchdog.
            if (updater.GetPacketCount() > 0 || !updater.IsDownloadListEmpty())
                m_kRun.SetResult(UpdaterRun::ResultPacketsNeeded);
            else
            {
                std::printf("%s\n", static_cast<const char*>(updater.GetVersionHash()));
                // Flushed at once so that a program reading the output through a pipe gets the
                // line without delay.
                std::fflush(stdout);
                if (m_kRun.GetWatchdog())
                    m_kRun.GetWatchdog()->SetParameter("versionhash", updater.GetVersionHash());
                m_kRun.SetResult(UpdaterRun::ResultUpToDate);
            }
            Finish();
        }
        break;
    case Updater::StateUpdaterSaved:
        m_kRun.SetResult(UpdaterRun::ResultDone);
        // Shuts HTTP down, so Finish has to follow directly and stop the ticks. The new program is
        // started by ShutdownUpdate, in window runs only.
        m_kRun.SetRestartNewUpdater();
        Finish();
        break;
    case Updater::StateDone:
        m_kRun.SetResult(UpdaterRun::ResultDone);
        if (bEntered)
        {
            std::printf("set versionhash %s\n", static_cast<const char*>(updater.GetVersionHash()));
            std::fflush(stdout);
            if (m_kRun.GetWatchdog())
                m_kRun.GetWatchdog()->SetParameter("versionhash", updater.GetVersionHash());
            if (bWindowRun)
                m_kRun.SetRestartExecute();
        }
        Finish();
        break;
    // The remaining states are treated as failures: the error is shown once, and a window run
    // still starts the game.
    default:
        m_kRun.SetResult(UpdaterRun::ResultDone);
        if (bEntered)
        {
            ShowError(updater.GetErrorText());
            if (bWindowRun)
                m_kRun.SetRestartExecute();
        }
        Finish();
        break;
    }
}

void UpdaterWindow::ShowProgress(int state)
{
    Updater& updater = *m_kRun.GetUpdater();
    // True when the tick before was in none of the three transfer states, so the status text is
    // rebuilt once per download and not on each tick.
    const bool bBegins = m_iPreviousState != Updater::StateVersionFile &&
                         m_iPreviousState != Updater::StateUpdaterDownload &&
                         m_iPreviousState != Updater::StatePacketDownload;
    if (state == Updater::StateVersionFile)
    {
        SetWindowTextW(m_hStatus, GetUiText(UiTextCheckingVersion));
    }
    else if (bBegins && !updater.IsDownloadListEmpty())
    {
        // With 3 packets, 2097152 bytes in total and none done, the numbers read "3, 2048 KB" on
        // the first line, and the second begins with 1, the packet now being fetched.
        const std::u16string text = std::u16string(GetUiText(UiTextPackets)) + u" " +
                                    Number(updater.GetPacketCount()) + u", " +
                                    Number(std::max<std::int64_t>(updater.GetBytesTotal(), 0) / 1024) + u" KB\n" +
                                    Number(updater.CountPacketsDone() + 1) + u", " + Widen(updater.GetFileName()) +
                                    u", " + Number(updater.GetNextPacketSize() / 1024) + u" KB";
        SetWindowTextW(m_hStatus, text.c_str());
    }
    const std::int64_t done = updater.GetBytesDone();
    const std::int64_t total = std::max<std::int64_t>(updater.GetBytesTotal(), 0);
    const std::int64_t seconds = updater.GetElapsedMs() / 1000;
    // Ticks come about ten times a second, but text and bar change only when the full second does.
    // Only the bar's area is invalidated, without erasing, as Paint fills it completely.
    if (seconds != m_iLastSecond)
    {
        m_iLastSecond = seconds;
        SetWindowTextW(m_hTime, ProgressText(GetUiText(UiTextRemaining), seconds, done, total).c_str());
        InvalidateRect(m_hWindow, &m_kBar, FALSE);
        // One picture per window, taken once a packet download has run for at least a second.
        if (state == Updater::StatePacketDownload && !m_bDownloadShot && seconds > 0)
        {
            m_bDownloadShot = true;
            SaveScreenshot("download.png");
        }
    }
}

void UpdaterWindow::Paint()
{
    PAINTSTRUCT kPaint;
    // BeginPaint also marks the area as painted; without it WM_PAINT would keep coming.
    HDC hDC = BeginPaint(m_hWindow, &kPaint);
    RECT kInner = m_kBar;
    DrawEdge(hDC, &kInner, EDGE_SUNKEN, BF_RECT);
    // Two pixels on each side belong to the sunken edge. A bar 300 wide leaves 296 inside, so half
    // the bytes fill 148.
    kInner.left += 2;
    kInner.top += 2;
    kInner.right -= 2;
    kInner.bottom -= 2;
    FillRect(hDC, &kInner, GetSysColorBrush(COLOR_WINDOW));
    // Without an Updater the bar is drawn empty.
    if (Updater* pkUpdater = m_kRun.GetUpdater())
    {
        const int width = ProgressBarWidth(kInner.right - kInner.left, pkUpdater->GetBytesDone(),
                                           pkUpdater->GetBytesTotal());
        RECT kFilled{kInner.left, kInner.top, kInner.left + width, kInner.bottom};
        if (width > 0)
            FillRect(hDC, &kFilled, GetSysColorBrush(COLOR_BTNSHADOW));
    }
    EndPaint(m_hWindow, &kPaint);
}

void UpdaterWindow::Finish()
{
    m_bTimerOn = false;
    // Makes a second call harmless, as the first one has already cleared the handle through
    // WM_DESTROY.
    if (!m_hWindow)
        return;
    // Must come before DestroyWindow, since the picture is taken from the window's surface.
    SaveScreenshot("end.png");
    DestroyWindow(m_hWindow);
}

void UpdaterWindow::SaveScreenshot(const char* name)
{
    const std::string& folder = m_kRun.GetScreenshotFolder();
    if (folder.empty() || !m_kRun.IsWindowRun())
        return;
    // Repaints at once, so the picture shows the latest texts and bar and not what was last drawn.
    RedrawWindow(m_hWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (SDL_Surface* pkSurface = Win::GetWindowSurface(m_hWindow))
        IMG_SavePNG(pkSurface, (folder + "/" + name).c_str());
}
