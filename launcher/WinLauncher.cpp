/*
 * Shows a settings window ahead of the program and returns how the user left it. Run registers the
 * window class, creates the window, loads the picture, opens the first screen and pumps messages
 * until the window is gone. Clicks travel through WndProcProxy and WndProc to OnCommand, which
 * decides by m_iScreen whether to open another screen or to call Close. Close stores the result
 * and destroys the window, whose WM_DESTROY ends MainLoop. The selections live in the system
 * configuration, where options are addressed by number, so the option lists and the combo boxes
 * must keep the same order.
 */
#include "launcher/WinLauncher.h"

#include "base/log/Log.h"
#include "base/text/TextConversion.h"
#include "platform/arbor/app/ArkApplication.h"
#include "platform/arbor/config/StringTable.h"
#include "platform/arbor/config/SystemConfigBase.h"
#include "platform/arbor/image/IlImage.h"
#include "platform/win/WinApi.h"

#include <cstdio>

using Wm3::LogDebug;
using Wm3::LogWarning;

namespace {

// Registering, creating and unregistering must all use this same name.
const char16_t* const CLASS_NAME = u"Settings Dialog Window";

// The width of the picture's column.
const int PICTURE_COLUMN = 290;

// Labels with this id are drawn right-aligned.
const UINT RIGHT_ALIGNED_LABEL = 3;

// Reads the calling thread's last error, so it must run directly after the failed call, before
// another system call can replace that error.
void LogSystemError()
{
    char16_t acText[512];
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, GetLastError(), LANG_NEUTRAL_DEFAULT, acText, 512, nullptr);
    LogWarning(u"%s", acText);
}

}  // namespace

// Windows calls the window procedure without an object, so this pointer leads it to the launcher;
// the one built last receives the messages.
WinLauncher* WinLauncher::mpLauncher = nullptr;

// A negative start mode counts as 0. With mode 0, Run and OnCommand do not open ShowConfig's
// screen; with 1 or more, Run opens it on a first start and OnCommand leads back to it.
WinLauncher::WinLauncher(const char* acPictureFile, int iFirstStartMode)
    : m_iFirstStartMode(iFirstStartMode > 0 ? iFirstStartMode : 0), m_kPictureFile(acPictureFile),
      m_pkApplication(nullptr), m_hPicture(nullptr), m_hPictureBitmap(nullptr), m_iPictureWidth(0),
      m_iPictureHeight(0), m_iScreen(SCREEN_MAIN), m_iResult(Wm3::Launcher::RESULT_QUIT), m_hWindow(nullptr),
      m_hInstance(nullptr), m_hFont(nullptr), m_hResolutionBox(nullptr), m_hColorDepthBox(nullptr),
      m_hRefreshBox(nullptr), m_hFrameRateLabel(nullptr), m_pkConfig(nullptr), m_pkStrings(nullptr),
      m_kPrefix("startup_"), m_bSliderDragging(false), m_bSliderFocused(false)
{
    mpLauncher = this;
}

WinLauncher::~WinLauncher()
{
    // The window goes first, while mpLauncher still points here, so its last messages reach a
    // launcher whose members are all alive. After MainLoop the handle is null and this is skipped.
    if (m_hWindow)
        DestroyWindow(m_hWindow);
    // The device context goes before the bitmap, because a bitmap still selected into a context
    // cannot be deleted.
    if (m_hPicture)
        DeleteDC(m_hPicture);
    if (m_hPictureBitmap)
        DeleteObject(m_hPictureBitmap);
    if (m_hFont)
        DeleteObject(m_hFont);
    // A launcher built later may have taken the pointer over; it must then keep it.
    if (mpLauncher == this)
        mpLauncher = nullptr;
}

int WinLauncher::Run(void* pkInstance, Wm3::StringTable* pkStrings, Wm3::ArkApplication* pkApplication,
                     const Wm3::FileIO* pkFiles)
{
    m_pkApplication = pkApplication;
    // A null application stops the test before the class is registered, so this exit has nothing
    // to unregister. m_iError tells the two failures apart: 3 here, 4 when Init fails.
    if (!pkApplication || !RegisterClassW(static_cast<HINSTANCE>(pkInstance)))
    {
        m_iError = 3;
        return Wm3::Launcher::RESULT_FAILED;
    }
    if (!Init(pkApplication->GetSystemConfig(), pkStrings))
    {
        m_iError = 4;
        UnregisterClassW(CLASS_NAME, m_hInstance);
        return Wm3::Launcher::RESULT_FAILED;
    }
    // Needs the window that Init made. The result is ignored: without a picture, WM_PAINT leaves
    // its column empty.
    LoadPicture(m_kPictureFile, pkFiles);
    if (m_iFirstStartMode >= 1 && pkApplication->IsFirstStart())
    {
        m_pkConfig->Save();
        ShowConfig();
    }
    else
    {
        ShowMain();
    }
    const int iResult = MainLoop();
    // Saved however the dialog ended, RESULT_QUIT included.
    m_pkConfig->Save();
    // The class serves this window only; a later launcher registers it anew.
    UnregisterClassW(CLASS_NAME, m_hInstance);
    return iResult;
}

bool WinLauncher::SetFullscreen(const Wm3::DisplayMode& rkRequested)
{
    // Does not depend on Run, as the mode list fills itself on construction. A request without a
    // match yields width 0, which SetDisplayMode refuses, so the result is false.
    return m_kDisplayModes.SetDisplayMode(m_kDisplayModes.FindDisplayMode(rkRequested));
}

bool WinLauncher::RegisterClassW(HINSTANCE hInstance)
{
    // Kept because Run needs the same instance to unregister the class.
    m_hInstance = hInstance;
    WNDCLASSEXW kClass{};
    kClass.cbSize = sizeof(kClass);
    kClass.style = CS_HREDRAW | CS_VREDRAW;
    kClass.lpfnWndProc = WndProcProxy;
    kClass.hInstance = hInstance;
    kClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    kClass.lpszClassName = CLASS_NAME;
    LogDebug("Registering Class");
    if (!RegisterClassExW(&kClass))
    {
        LogWarning("Could not register Settings Window");
        return false;
    }
    // The font is kept for a further Run and freed by the destructor; creating it again would lose
    // the old handle.
    if (!m_hFont)
        m_hFont = CreateFontW(15, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial");
    return true;
}

bool WinLauncher::Init(Wm3::SystemConfigBase* pkConfig, Wm3::StringTable* pkStrings)
{
    m_pkConfig = pkConfig;
    m_pkStrings = pkStrings;
    m_hWindow = nullptr;
    m_kPrefix = "startup_";
    LogDebug("config dialog: checking resolutions");

    m_kDisplayModes = Wm3::ArkFullscreen();
    // Resolutions are appended only if not held yet, so running Init again does not double them.
    m_kDisplayModes.GetDiscreteResolutions(m_kResolutions);
    m_pkConfig->ClearOptions("resolution");
    // The options are added in the order of m_kResolutions, so an option's number also picks its
    // mode there, as RebuildDisplayModes does with the box's selection.
    for (const Wm3::DisplayMode& rkResolution : m_kResolutions)
    {
        // Two numbers of at most 11 characters, the 3 between them and the terminator make 26, so
        // 32 never cuts the text.
        char acText[32];
        std::snprintf(acText, sizeof(acText), "%d x %d", rkResolution.Width, rkResolution.Height);
        m_pkConfig->AddOption("resolution", acText);
    }

    LogDebug("config dialog: building display mode list");
    // Windows picks the position if the work area cannot be read.
    int x = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    RECT kWorkArea;
    if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &kWorkArea, 0))
    {
        int w = kWorkArea.right - kWorkArea.left;
        const int h = kWorkArea.bottom - kWorkArea.top;
        // A work area over two screens side by side: centre on the first.
        if (2 * h < w)
            w /= 2;
        // A work area of 3840 x 1040 has been halved by now, since 2 * 1040 = 2080 is less than
        // 3840, so x is centred in 1920; one of 1920 x 1040 stays whole.
        x = (w - WINDOW_WIDTH) / 2;
        y = (h - WINDOW_HEIGHT) / 2;
    }

    LogDebug("config dialog: Creating window");
    // The first messages arrive before this call returns, while m_hWindow is still null, so
    // WndProc must work with the handle it is given.
    m_hWindow = CreateWindowExW(0, CLASS_NAME, LookUp(m_kPrefix + Wm3::String("title")).c_str(), WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, x,
                                y, WINDOW_WIDTH, WINDOW_HEIGHT, nullptr, nullptr, nullptr, nullptr);
    if (!m_hWindow)
    {
        // Comes before the other warning so that logging cannot disturb the error code.
        LogSystemError();
        LogWarning("No main window created");
        return false;
    }
    ShowWindow(m_hWindow, SW_SHOW);
    UpdateWindow(m_hWindow);
    return true;
}

int WinLauncher::MainLoop()
{
    MSG kMsg;
    // The call gives 0 for the quit message and -1 for an error; the comparison ends the loop on
    // both.
    while (GetMessageW(&kMsg, nullptr, 0, 0) > 0)
    {
        // Gives the window a dialog's keyboard handling: Tab moves the focus, Enter arrives in
        // OnCommand as IDOK and Escape as IDCANCEL. A message handled here must not be dispatched
        // again.
        if (!IsDialogMessageW(m_hWindow, &kMsg))
        {
            TranslateMessage(&kMsg);
            DispatchMessageW(&kMsg);
        }
    }
    // After Close the window is already gone and this call merely fails; it has work to do when
    // the loop ended on an error.
    DestroyWindow(m_hWindow);
    m_hWindow = nullptr;
    return m_iResult;
}

bool WinLauncher::LoadPicture(const char* acFile, const Wm3::FileIO* pkFiles)
{
    const std::unique_ptr<Wm3::IlImage> pkImage = Wm3::IlImage::Create(acFile, pkFiles, 3);
    if (!pkImage)
        return false;
    const HDC hWindowDC = GetDC(m_hWindow);
    m_hPicture = CreateCompatibleDC(hWindowDC);
    // Made from the window's context, since a new memory context holds a monochrome bitmap and one
    // compatible with it would lose the colours.
    m_hPictureBitmap = CreateCompatibleBitmap(hWindowDC, pkImage->GetWidth(), pkImage->GetHeight());
    ReleaseDC(m_hWindow, hWindowDC);
    SelectObject(m_hPicture, m_hPictureBitmap);
    m_iPictureWidth = pkImage->GetWidth();
    m_iPictureHeight = pkImage->GetHeight();
    const unsigned char* pucPixel = pkImage->GetPixels();
    for (int y = 0; y < m_iPictureHeight; ++y)
    {
        // The pointer runs on from row to row without a skip, so the rows must follow each other
        // unpadded, top row first, each pixel starting with red, green and blue.
        for (int x = 0; x < m_iPictureWidth; ++x, pucPixel += pkImage->GetBytesPerPixel())
            SetPixel(m_hPicture, x, y, RGB(pucPixel[0], pucPixel[1], pucPixel[2]));
    }
    return true;
}

// Refills the rate and depth lists for the selected resolution, in the configuration and in the
// boxes, and tries to keep the selected values. The order matters: selections are stored first,
// then the lists are cleared, refilled and searched.
void WinLauncher::RebuildDisplayModes()
{
    LogDebug("Rebuilding displaymodes");
    m_kDisplayModes = Wm3::ArkFullscreen();
    LogDebug("Checking resolution");
    // A missing box and a box without a selection both give -1, which falls back to the first
    // resolution.
    int r = m_hResolutionBox ? static_cast<int>(SendMessageW(m_hResolutionBox, CB_GETCURSEL, 0, 0)) : -1;
    if (r < 0 || r >= static_cast<int>(m_kResolutions.size()))
        r = 0;
    // The boxes exist only on the manual screen.
    if (m_hWindow)
    {
        const int iDepth = m_hColorDepthBox ? static_cast<int>(SendMessageW(m_hColorDepthBox, CB_GETCURSEL, 0, 0)) : -1;
        const int iRate = m_hRefreshBox ? static_cast<int>(SendMessageW(m_hRefreshBox, CB_GETCURSEL, 0, 0)) : -1;
        // Stored while the box positions still match the old option numbers; after the clearing
        // below they would point into another list.
        if (iDepth >= 0)
            m_pkConfig->SetSelectedOptionNr("colordepth", iDepth);
        if (iRate >= 0)
            m_pkConfig->SetSelectedOptionNr("refresh", iRate);
    }
    const Wm3::DisplayMode kResolution =
        m_kResolutions.empty() ? Wm3::DisplayMode{} : m_kResolutions[static_cast<size_t>(r)];
    const std::vector<int> kRates = m_kDisplayModes.GetFrequenciesForResolution(kResolution.Width, kResolution.Height);
    const std::vector<int> kDepths = m_kDisplayModes.GetDepthForResolution(kResolution.Width, kResolution.Height);

    m_pkConfig->ClearOptions("colordepth");
    m_pkConfig->ClearOptions("refresh");
    SendMessageW(m_hRefreshBox, CB_RESETCONTENT, 0, 0);
    SendMessageW(m_hColorDepthBox, CB_RESETCONTENT, 0, 0);
    // Adds each value to the options and to the box in one pass, so both number it alike. Without
    // a box only the configuration is filled.
    auto Fill = [this](const char* acAttribute, HWND hBox, const std::vector<int>& rkValues) {
        for (int iValue : rkValues)
        {
            const Wm3::String kText = Wm3::ToString(iValue);
            m_pkConfig->AddOption(acAttribute, kText);
            if (hBox)
                AddComboboxItem(hBox, kText);
        }
    };
    LogDebug("Retrieving %d frequencies", static_cast<int>(kRates.size()));
    Fill("refresh", m_hRefreshBox, kRates);
    LogDebug("Retrieving %d depths", static_cast<int>(kDepths.size()));
    Fill("colordepth", m_hColorDepthBox, kDepths);

    LogDebug("checking selected frequency/bpp");
    // Searches by text, since a value can change its place: 75 is entry 1 of 60, 75 but entry 0 of
    // 75, 85. A value that the new resolution lacks gives the first entry.
    auto Find = [this](const char* acAttribute, HWND hBox) -> WPARAM {
        std::u16string kSelected;
        Wm3::AsciiToUtf16(kSelected, m_pkConfig->GetSelectedOptionString(acAttribute));
        const LRESULT iFound =
            SendMessageW(hBox, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kSelected.c_str()));
        return static_cast<WPARAM>(iFound == CB_ERR ? 0 : iFound);
    };
    const WPARAM uiDepth = Find("colordepth", m_hColorDepthBox);
    const WPARAM uiRate = Find("refresh", m_hRefreshBox);
    LogDebug("setting selected frequency/bpp");
    SendMessageW(m_hColorDepthBox, CB_SETCURSEL, uiDepth, 0);
    SendMessageW(m_hRefreshBox, CB_SETCURSEL, uiRate, 0);
}

LRESULT WinLauncher::WndProcProxy(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Messages that arrive when no launcher is alive get the default handling.
    return mpLauncher ? mpLauncher->WndProc(hWnd, uMsg, wParam, lParam) : DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

LRESULT WinLauncher::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg)
    {
    case WM_DESTROY:
        // Puts the quit message in the queue that MainLoop reads; without it the loop would wait
        // on after the window is gone.
        PostQuitMessage(m_iResult);
        return 0;
    case WM_PAINT:
    {
        PAINTSTRUCT kPaint;
        // BeginPaint and EndPaint run even when there is no picture to draw, because they mark the
        // area as painted; otherwise Windows would keep sending WM_PAINT.
        const HDC hDC = BeginPaint(hWnd, &kPaint);
        if (m_iScreen != SCREEN_MANUAL_SETTINGS && m_hPicture)
        {
            RECT kClient;
            GetClientRect(hWnd, &kClient);
            // Centres the picture in its column and in the window's height: a picture 250 wide
            // starts at (290 - 250) / 2 = 20.
            BitBlt(hDC, (PICTURE_COLUMN - m_iPictureWidth) / 2, (kClient.bottom - m_iPictureHeight) / 2,
                   m_iPictureWidth, m_iPictureHeight, m_hPicture, 0, 0, SRCCOPY);
        }
        EndPaint(hWnd, &kPaint);
        return 0;
    }
    case WM_CLOSE:
        // Goes through Close so that the result is set before the window is destroyed.
        Close(Wm3::Launcher::RESULT_QUIT);
        return 0;
    case WM_DRAWITEM:
        DrawLabel(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return 1;
    case WM_COMMAND:
        // The high word is the notification code. Button clicks carry 0, as do Enter and Escape
        // from IsDialogMessageW, and those go to OnCommand.
        if (HIWORD(wParam) != 0)
        {
            if (HIWORD(wParam) == CBN_SELCHANGE && m_iScreen == SCREEN_QUICK_SETTINGS &&
                reinterpret_cast<HWND>(lParam) == m_hResolutionBox)
                RebuildDisplayModes();
        }
        else
        {
            OnCommand(LOWORD(wParam));
        }
        return 0;
    default:
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }
}

void WinLauncher::DrawLabel(const DRAWITEMSTRUCT& rkItem)
{
    if (rkItem.CtlType != ODT_STATIC)
        return;
    // An owner-drawn label paints its own background; the text then goes over it in transparent
    // mode.
    FillRect(rkItem.hDC, &rkItem.rcItem, GetSysColorBrush(COLOR_WINDOW));
    SetTextColor(rkItem.hDC, RGB(0, 0, 0));
    SetBkMode(rkItem.hDC, TRANSPARENT);
    char16_t acText[1024];
    GetWindowTextW(rkItem.hwndItem, acText, 1024);
    RECT kRect = rkItem.rcItem;
    // DT_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
    DrawTextW(rkItem.hDC, acText, -1, &kRect,
              DT_BOTTOM | DT_WORDBREAK | DT_NOPREFIX | (rkItem.CtlID == RIGHT_ALIGNED_LABEL ? DT_RIGHT : 0));
}

// The same button can mean different things on different screens, so most cases test m_iScreen; a
// command that does not fit the current screen is ignored.
void WinLauncher::OnCommand(int iId)
{
    switch (iId)
    {
    case IDOK:
    case ID_START:
        if (m_iScreen == SCREEN_MAIN)
        {
            Close(Wm3::Launcher::RESULT_START);
        }
        else if (m_iScreen == SCREEN_BENCHMARK_RESULT || m_iScreen == SCREEN_MANUAL_SETTINGS)
        {
            // The boxes must be read before ShowMain replaces the screen.
            SaveOptions();
            ShowMain();
        }
        return;
    case IDCANCEL:
    case ID_EXIT:
    case ID_CANCEL:
        // Leaves without SaveOptions. From the main screen it quits, from the benchmark it shows a
        // result of 0, and from the result and quick screens it returns to main. The remaining
        // screens go to ShowConfig, or to main in start mode 0.
        if (m_iScreen == SCREEN_MAIN)
            Close(Wm3::Launcher::RESULT_QUIT);
        else if (m_iScreen == SCREEN_BENCHMARK)
            ShowAutoResult(0);
        else if (m_iScreen == SCREEN_BENCHMARK_RESULT || m_iScreen == SCREEN_QUICK_SETTINGS)
            ShowMain();
        else if (m_iFirstStartMode != 0)
            ShowConfig();
        else
            ShowMain();
        return;
    case ID_CONFIGURE:
        // Start mode 0 goes straight to the manual screen from wherever the command comes.
        // Otherwise the main screen leads to ShowConfig first, and only the result and quick
        // screens lead on to the manual one.
        if (m_iFirstStartMode == 0)
            ShowManualConfig();
        else if (m_iScreen == SCREEN_MAIN)
            ShowConfig();
        else if (m_iScreen == SCREEN_BENCHMARK_RESULT || m_iScreen == SCREEN_QUICK_SETTINGS)
            ShowManualConfig();
        return;
    case ID_HELP:
        Close(Wm3::Launcher::RESULT_HELP);
        return;
    case ID_RESET:
        // The reset comes first, so that the screen is opened on the reset configuration.
        m_pkConfig->ResetConfig();
        ShowManualConfig();
        return;
    case ID_BENCHMARK:
    {
        // Stays null when the current screen has no such button, and the choice is then ShowAuto.
        HWND hManual = nullptr;
        for (int i = 0; i < m_kChildWindows.GetQuantity(); ++i)
        {
            if (GetWindowLongW(m_kChildWindows[i], GWL_ID) == ID_MANUAL)
                hManual = m_kChildWindows[i];
        }
        if (hManual && SendMessageW(hManual, BM_GETCHECK, 0, 0) == BST_CHECKED)
            ShowManualConfig();
        else
            ShowAuto();
        return;
    }
    case ID_MANUAL:
        for (int i = 0; i < m_kChildWindows.GetQuantity(); ++i)
        {
            const HWND hChild = m_kChildWindows[i];
            // Flips the check mark, whose state ID_BENCHMARK later reads to choose between
            // ShowManualConfig and ShowAuto.
            if (GetWindowLongW(hChild, GWL_ID) == ID_MANUAL)
                SendMessageW(hChild, BM_SETCHECK,
                             SendMessageW(hChild, BM_GETCHECK, 0, 0) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
        }
        return;
    default:
        return;
    }
}

void WinLauncher::SaveOptions()
{
    LogDebug("Saving Options");
    // Brings the rate and depth options in line with the selected resolution before any position
    // is read from the boxes.
    RebuildDisplayModes();
    for (int i = 0; i < m_kOptionBoxes.GetQuantity(); ++i)
    {
        const HWND hBox = m_kOptionBoxes[i];
        const int iSelected = static_cast<int>(SendMessageW(hBox, CB_GETCURSEL, 0, 0));
        // Each box carries the number of its option in its user data. A box without a selection
        // gives -1 and leaves its option unchanged.
        if (iSelected != -1)
            m_pkConfig->SetSelectedNrOptionNr(static_cast<int>(GetWindowLongW(hBox, GWL_USERDATA)), iSelected);
    }
}

std::u16string WinLauncher::LookUp(const char* acKey) const
{
    std::u16string kText;
    // Without a string table the text stays empty, so a caller needs no test of its own.
    if (m_pkStrings)
        m_pkStrings->GetText(acKey, kText);
    return kText;
}

void WinLauncher::Close(int iResult)
{
    // Must be set first: DestroyWindow delivers WM_DESTROY before it returns, and that handler
    // already passes the result on.
    m_iResult = iResult;
    DestroyWindow(m_hWindow);
}
