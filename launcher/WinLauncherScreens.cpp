// The screens of the settings window and the control makers they use.
#include "launcher/WinLauncher.h"

#include "base/log/Log.h"
#include "base/text/TextConversion.h"
#include "platform/arbor/app/ArkApplication.h"
#include "platform/arbor/config/SystemConfigBase.h"
#include "platform/win/WinApi.h"

namespace {

// The slider of the quick-settings screen.
const int SLIDER_MINIMUM = 0;
const int SLIDER_MAXIMUM = 4;
const int SLIDER_START = 2;

// Without CBS_SORT the entries stay in the order they are added, so an entry's index equals its
// option number, which SelectStoredOption relies on.
const DWORD OPTION_BOX_STYLE = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;

}  // namespace

// Has to come before a screen makes its controls: ClearUI destroys the windows listed in
// m_kChildWindows and nulls the box handles, so a control made earlier would vanish at once.
void WinLauncher::SetScreen(int iScreen, bool bKeepOptionBoxes)
{
    m_iScreen = iScreen;
    ClearUI();
    if (!bKeepOptionBoxes)
        m_kOptionBoxes = Wm3::TArray<HWND>();
}

void WinLauncher::ShowMain()
{
    SetScreen(SCREEN_MAIN, true);
    SetFocus(CreateButtonRes(290, 40, 200, 40, "startup_button_ok", ID_START, false, true));
    CreateButtonRes(290, 100, 200, 40, "startup_button_config", ID_CONFIGURE, false, false);
    CreateButtonRes(290, 160, 200, 40, "startup_button_help", ID_HELP, false, false);
    CreateButtonRes(290, 300, 200, 40, "startup_button_exit", ID_EXIT, false, false);
}

void WinLauncher::ShowAuto()
{
    SetScreen(SCREEN_BENCHMARK, false);
    CreateLabelRes(290, 40, 200, 200, m_kPrefix + Wm3::String("auto_help"), 1);
    CreateButtonRes(290, 300, 200, 40, "startup_button_cancel", ID_CANCEL, false, false);
}

void WinLauncher::ShowAutoResult(int iGood)
{
    SetScreen(SCREEN_BENCHMARK_RESULT, false);
    CreateLabelRes(290, 40, 200, 200, m_kPrefix + Wm3::String(iGood == 1 ? "result_ok" : "result_bad"), 0);
    CreateButtonRes(290, 240, 200, 40, "startup_button_config", ID_CONFIGURE, false, false);
    SetFocus(CreateButtonRes(290, 300, 200, 40, "startup_button_accept", ID_START, false, true));
}

void WinLauncher::ShowConfig()
{
    SetScreen(SCREEN_QUICK_SETTINGS, false);
    CreateLabelRes(290, 40, 200, 25, m_kPrefix + Wm3::String("resolution"), 0);
    m_hResolutionBox = CreateOptionBox(290, 65, 200, 120);
    const Wm3::TArray<Wm3::String> kAttributes = m_pkConfig->GetAllAttributes();
    for (int i = 0; i < kAttributes.GetQuantity(); ++i)
    {
        if (kAttributes[i] == "resolution")
            SetWindowLongW(m_hResolutionBox, GWL_USERDATA, i);
    }
    Wm3::TArray<Wm3::String> kOptions;
    m_pkConfig->GetOptions("resolution", kOptions);
    for (int i = 0; i < kOptions.GetQuantity(); ++i)
        AddComboboxItem(m_hResolutionBox, kOptions[i]);
    // Only after the options are in: CB_SETCURSEL fails for an index the list does not have yet.
    SelectStoredOption(m_hResolutionBox, "resolution");
    CreateLabelRes(290, 90, 100, 25, m_kPrefix + Wm3::String("performance"), 0);
    CreateLabelRes(390, 90, 100, 25, m_kPrefix + Wm3::String("quality"), 3);
    CreateScrollBar(290, 115, 200, 25, ID_SLIDER, SLIDER_MINIMUM, SLIDER_MAXIMUM, SLIDER_START);
    CreateLabelRes(290, 140, 150, 25, m_kPrefix + Wm3::String("minfps"), 0);
    // The first text has to be set here, because UpdateSlider leaves the label alone until the
    // position changes.
    m_hFrameRateLabel = CreateLabel(440, 140, 50, 25, GetFPS(SLIDER_START, SLIDER_MAXIMUM - SLIDER_MINIMUM), 3);
    CreateButtonRes(290, 195, 200, 25, "startup_button_manual", ID_MANUAL, true, false);
    SetFocus(CreateButtonRes(290, 240, 200, 40, "startup_button_benchmark", ID_BENCHMARK, false, true));
    const bool bFirstStart = m_pkApplication && m_pkApplication->IsFirstStart();
    CreateButtonRes(290, 300, 200, 40, bFirstStart ? "startup_button_reset" : "startup_button_cancel", ID_CANCEL,
                    false, false);
}

// Lays out one row per attribute shown, 25 pixels apart from y = 100, so row n, counted from 0,
// starts at 100 + 25 * n. Nine rows fit above the buttons at 340: the ninth label ends at 320,
// while a tenth would run from 325 to 345 and overlap them.
void WinLauncher::ShowManualConfig()
{
    SetScreen(SCREEN_MANUAL_SETTINGS, false);
    CreateLabelRes(10, 10, 530, 80, "startup_manualhelp", 1);
    int y = 100;
    const Wm3::TArray<Wm3::String> kAttributes = m_pkConfig->GetAllAttributes();
    for (int iAttribute = 0; iAttribute < kAttributes.GetQuantity(); ++iAttribute)
    {
        const Wm3::String& rkName = kAttributes[iAttribute];
        if (rkName == "musicpath" || rkName == "showagain")
            continue;
        CreateLabelRes(130, y, 140, 20, m_kPrefix + rkName, 1);
        // The height of 200 includes the opened list; the closed box takes its height from the
        // font.
        const HWND hBox = CreateOptionBox(279, y - 1, 140, 200);
        // Skipped attributes still use up a number, so this index can be larger than the row's; it
        // must stay the index in GetAllAttributes for the box to name the right attribute.
        SetWindowLongW(hBox, GWL_USERDATA, iAttribute);
        const bool bDisplay = rkName == "resolution" || rkName == "colordepth" || rkName == "refresh";
        if (rkName == "resolution")
            m_hResolutionBox = hBox;
        else if (rkName == "colordepth")
            m_hColorDepthBox = hBox;
        else if (rkName == "refresh")
            m_hRefreshBox = hBox;
        Wm3::TArray<Wm3::String> kOptions;
        m_pkConfig->GetOptions(rkName, kOptions);
        for (int i = 0; i < kOptions.GetQuantity(); ++i)
        {
            // Display values are shown as stored. The others are looked up: option 1 of an
            // attribute x uses the key made of the prefix and x_1.
            if (bDisplay)
                AddComboboxItem(hBox, kOptions[i]);
            else
                AddComboboxItemRes(hBox, m_kPrefix + rkName + Wm3::String("_") + kOptions[i]);
        }
        SelectStoredOption(hBox, rkName);
        y += 25;
    }
    // Waits until the loop is done, when the display boxes are made, filled and have their
    // selection. ClearUI nulled their handles, so one whose attribute the configuration lacks is
    // still null here.
    RebuildDisplayModes();
    SetFocus(CreateButtonRes(20, 340, 140, 25, "startup_button_accept", ID_START, false, true));
    CreateButtonRes(205, 340, 140, 25, "startup_button_reset", ID_RESET, false, false);
    CreateButtonRes(390, 340, 140, 25, "startup_button_cancel", ID_CANCEL, false, false);
}

void WinLauncher::SelectStoredOption(HWND hBox, const char* acAttribute)
{
    int iSelected = m_pkConfig->GetSelectedOptionNr(acAttribute);
    // A stored resolution the display does not offer: the display-mode lists
    // describe the first resolution then, so the box shows it too, and
    // accepting stores it.
    if (iSelected < 0 && Wm3::String(acAttribute) == "resolution" && !m_kResolutions.empty())
    {
        Wm3::TArray<Wm3::String> kOptions;
        m_pkConfig->GetOptions(acAttribute, kOptions);
        Wm3::LogWarning("the stored resolution \"%s\" is not offered by the display; \"%s\" is shown",
                        static_cast<const char*>(m_pkConfig->GetSelectedOptionString(acAttribute)),
                        static_cast<const char*>(kOptions[0]));
        iSelected = 0;
    }
    // A -1 that was not replaced above passes through, and CB_SETCURSEL then clears the selection,
    // leaving the box blank.
    SendMessageW(hBox, CB_SETCURSEL, static_cast<WPARAM>(iSelected), 0);
}

HWND WinLauncher::CreateLabelRes(int x, int y, int w, int h, const char* acKey, int iId)
{
    return CreateLabel(x, y, w, h, LookUp(acKey), iId);
}

HWND WinLauncher::CreateLabel(int x, int y, int w, int h, const char* acText, int iId)
{
    std::u16string kText;
    Wm3::AsciiToUtf16(kText, acText);
    return CreateLabel(x, y, w, h, kText, iId);
}

HWND WinLauncher::CreateLabel(int x, int y, int w, int h, const std::u16string& rkText, int iId)
{
    // With SS_OWNERDRAW the label does not paint its own text; the parent window is sent
    // WM_DRAWITEM for it instead.
    const HWND hLabel = CreateWindowExW(0, u"STATIC", rkText.c_str(), WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, x, y, w,
                                        h, m_hWindow, nullptr, m_hInstance, nullptr);
    SetWindowLongW(hLabel, GWL_ID, iId);
    // The control uses the font without owning it, so m_hFont must outlive the label.
    SendMessageW(hLabel, WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), 0);
    m_kChildWindows.Append(hLabel);
    return hLabel;
}

HWND WinLauncher::CreateButtonRes(int x, int y, int w, int h, const char* acKey, int iId, bool bCheckBox,
                                  bool bDefault)
{
    return CreateButton(x, y, w, h, LookUp(acKey), iId, bCheckBox, bDefault);
}

HWND WinLauncher::CreateButton(int x, int y, int w, int h, const std::u16string& rkText, int iId, bool bCheckBox,
                               bool bDefault)
{
    // BS_CENTER is only a text alignment; with no type bits set the control is a plain push
    // button. BS_CHECKBOX does not flip its own mark on a click, so the parent has to set it.
    const DWORD uiKind = bCheckBox ? BS_CHECKBOX : (bDefault ? BS_DEFPUSHBUTTON : BS_CENTER);
    const HWND hButton = CreateWindowExW(0, u"BUTTON", rkText.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | uiKind, x,
                                         y, w, h, m_hWindow, nullptr, m_hInstance, nullptr);
    SetWindowLongW(hButton, GWL_ID, iId);
    SendMessageW(hButton, WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), 0);
    // For a check box bDefault means the initial mark, not the default button.
    if (bCheckBox)
        SendMessageW(hButton, BM_SETCHECK, bDefault ? BST_CHECKED : BST_UNCHECKED, 0);
    m_kChildWindows.Append(hButton);
    return hButton;
}

HWND WinLauncher::CreateOptionBox(int x, int y, int w, int h)
{
    const HWND hBox =
        CreateWindowExW(0, u"COMBOBOX", u"", OPTION_BOX_STYLE, x, y, w, h, m_hWindow, nullptr, m_hInstance, nullptr);
    SendMessageW(hBox, WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), 0);
    m_kChildWindows.Append(hBox);
    m_kOptionBoxes.Append(hBox);
    return hBox;
}

void WinLauncher::AddComboboxItemRes(HWND hBox, const char* acKey)
{
    AddComboboxItem(hBox, LookUp(acKey));
}

void WinLauncher::AddComboboxItem(HWND hBox, const char* acText)
{
    std::u16string kText;
    Wm3::AsciiToUtf16(kText, acText);
    AddComboboxItem(hBox, kText);
}

void WinLauncher::AddComboboxItem(HWND hBox, const std::u16string& rkText)
{
    // The box copies the text, so the callers' temporary strings may go right after this.
    SendMessageW(hBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rkText.c_str()));
}

// DestroyWindow sends WM_DESTROY before it returns, and that is where the slider frees its range.
// The window is then repainted at once, so the old controls are gone from view before a screen
// adds new ones.
void WinLauncher::ClearUI()
{
    for (int i = 0; i < m_kChildWindows.GetQuantity(); ++i)
        DestroyWindow(m_kChildWindows[i]);
    m_kChildWindows = Wm3::TArray<HWND>();
    // The handles named the controls just destroyed.
    m_hResolutionBox = nullptr;
    m_hColorDepthBox = nullptr;
    m_hRefreshBox = nullptr;
    m_hFrameRateLabel = nullptr;
    InvalidateRect(m_hWindow, nullptr, TRUE);
    UpdateWindow(m_hWindow);
}

std::u16string WinLauncher::GetFPS(int iPosition, int iRange)
{
    // Multiplying before the integer division keeps the steps: a range of 4 gives 75, 62, 48, 34
    // and 20 for positions 0 to 4. A range of 0 would divide by zero, so it shows 75.
    const int iFps = iRange == 0 ? 75 : 75 - iPosition * 55 / iRange;
    std::u16string kText;
    Wm3::AsciiToUtf16(kText, Wm3::ToString(iFps));
    return kText;
}
