#pragma once

#include "base/core/String.h"
#include "base/core/TArray.h"
#include "launcher/ArkFullscreen.h"
#include "platform/arbor/app/Launcher.h"
#include "platform/win/WinTypes.h"

#include <string>
#include <vector>

namespace Wm3 {
class ArkApplication;
class FileIO;
class StringTable;
class SystemConfigBase;
}  // namespace Wm3

// The game's start-up settings window: 550 x 412 pixels, a picture on the
// left and one of five screens of controls on the right, in which the player
// starts the game, quits, asks for help, or chooses the display and the
// other options of the system configuration before the game's display
// opens. The configuration is saved when the window has closed (and when the
// quick-settings screen opens on a first start).
//
// One launcher exists at a time: the window procedures reach it through
// mpLauncher. Everything runs on the thread that calls Run.
class WinLauncher : public Wm3::Launcher
{
public:
    // Screens.
    static constexpr int SCREEN_MAIN = 0;
    static constexpr int SCREEN_BENCHMARK = 1;
    static constexpr int SCREEN_BENCHMARK_RESULT = 2;
    static constexpr int SCREEN_QUICK_SETTINGS = 3;
    static constexpr int SCREEN_MANUAL_SETTINGS = 4;

    static constexpr int WINDOW_WIDTH = 550;
    static constexpr int WINDOW_HEIGHT = 412;

    // The picture (an installed image file) and the first-start mode: above
    // 0, a first start opens the quick-settings screen and the configure
    // button leads there; 0 (or less) gives the main and manual screens only.
    WinLauncher(const char* acPictureFile, int iFirstStartMode);
    ~WinLauncher() override;

    WinLauncher(const WinLauncher&) = delete;
    WinLauncher& operator=(const WinLauncher&) = delete;

    // 0 start the game, 1 quit (exit button, Escape on the main screen, the
    // close box), 2 help, 3 the window class or the window cannot be made
    // (GetError: 3 or 4).
    int Run(void* pkInstance, Wm3::StringTable* pkStrings, Wm3::ArkApplication* pkApplication,
            const Wm3::FileIO* pkFiles) override;

    // The display switched to FindDisplayMode of the request.
    bool SetFullscreen(const Wm3::DisplayMode& rkRequested) override;

    int GetScreen() const { return m_iScreen; }
    HWND GetWindow() const { return m_hWindow; }

    // The frame-rate text of a slider position: 75 - position * 55 / range.
    static std::u16string GetFPS(int iPosition, int iRange);

    // The launcher the window procedures serve, or null.
    static WinLauncher* mpLauncher;

protected:
    bool RegisterClassW(HINSTANCE hInstance);
    bool Init(Wm3::SystemConfigBase* pkConfig, Wm3::StringTable* pkStrings);
    int MainLoop();
    bool LoadPicture(const char* acFile, const Wm3::FileIO* pkFiles);
    void RebuildDisplayModes();
    LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    static LRESULT WndProcProxy(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    // Screens (WinLauncherScreens.cpp).
    void ShowMain();
    void ShowAuto();
    void ShowAutoResult(int iGood);
    void ShowConfig();
    void ShowManualConfig();

    // Control makers; each control gets the window's font and joins the
    // child windows.
    HWND CreateLabelRes(int x, int y, int w, int h, const char* acKey, int iId);
    HWND CreateLabel(int x, int y, int w, int h, const std::u16string& rkText, int iId);
    HWND CreateLabel(int x, int y, int w, int h, const char* acText, int iId);
    HWND CreateButtonRes(int x, int y, int w, int h, const char* acKey, int iId, bool bCheckBox, bool bDefault);
    HWND CreateButton(int x, int y, int w, int h, const std::u16string& rkText, int iId, bool bCheckBox,
                      bool bDefault);
    HWND CreateScrollBar(int x, int y, int w, int h, int iId, int iMinimum, int iMaximum, int iPosition);
    HWND CreateOptionBox(int x, int y, int w, int h);
    // Selects the attribute's stored option in its box.
    void SelectStoredOption(HWND hBox, const char* acAttribute);
    void AddComboboxItemRes(HWND hBox, const char* acKey);
    void AddComboboxItem(HWND hBox, const char* acText);
    void AddComboboxItem(HWND hBox, const std::u16string& rkText);
    void ClearUI();

    // The slider (WinLauncherSlider.cpp).
    static LRESULT SliderProcProxy(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    LRESULT SliderProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    void UpdateSlider(HWND hSlider, LPARAM lParam);

private:
    // Control and command ids.
    static constexpr int ID_EXIT = 100;
    static constexpr int ID_CONFIGURE = 101;
    static constexpr int ID_START = 102;
    static constexpr int ID_HELP = 103;
    static constexpr int ID_CANCEL = 104;
    static constexpr int ID_RESET = 105;
    static constexpr int ID_BENCHMARK = 106;
    static constexpr int ID_MANUAL = 110;
    static constexpr int ID_SLIDER = 111;

    void OnCommand(int iId);
    void DrawLabel(const DRAWITEMSTRUCT& rkItem);
    void SaveOptions();
    // The string table's text of a whole key; empty when it has none.
    std::u16string LookUp(const char* acKey) const;
    // Records the screen, clears the previous one's controls and, unless
    // bKeepOptionBoxes, its list of option boxes.
    void SetScreen(int iScreen, bool bKeepOptionBoxes);
    void Close(int iResult);

    int m_iFirstStartMode;
    Wm3::String m_kPictureFile;
    Wm3::ArkApplication* m_pkApplication;
    Wm3::ArkFullscreen m_kDisplayModes;
    HDC m_hPicture;
    HBITMAP m_hPictureBitmap;
    int m_iPictureWidth;
    int m_iPictureHeight;
    int m_iScreen;
    int m_iResult;
    HWND m_hWindow;
    HINSTANCE m_hInstance;
    HFONT m_hFont;
    // The drop-down lists of the current screen; each keeps the number of
    // its configuration attribute as its user data.
    Wm3::TArray<HWND> m_kOptionBoxes;
    Wm3::TArray<HWND> m_kChildWindows;
    HWND m_hResolutionBox;
    HWND m_hColorDepthBox;
    HWND m_hRefreshBox;
    HWND m_hFrameRateLabel;
    std::vector<Wm3::DisplayMode> m_kResolutions;
    Wm3::SystemConfigBase* m_pkConfig;
    Wm3::StringTable* m_pkStrings;
    Wm3::String m_kPrefix;
    bool m_bSliderDragging;
    bool m_bSliderFocused;
};
