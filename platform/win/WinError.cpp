/*
 * Keeps one last error, a code with optional words, which SetError and SetLastError replace as a
 * whole and FormatMessageW turns into UTF-16 text.
 */
#include "platform/win/WinError.h"

#include "platform/win/WinApi.h"

#include "base/text/TextConversion.h"

namespace {

struct LastError
{
    DWORD m_uiCode = 0;
    std::string m_kText;
};

// One record serves all threads; it has no lock.
LastError& GetLast()
{
    static LastError s_kLast;
    return s_kLast;
}

const char* StandardText(DWORD uiCode)
{
    switch (uiCode)
    {
    case 0: return "The operation completed successfully.";
    case ERROR_INVALID_WINDOW_HANDLE: return "Invalid window handle.";
    case ERROR_CLASS_ALREADY_EXISTS: return "Class already exists.";
    case ERROR_CANNOT_FIND_WND_CLASS: return "Cannot find window class.";
    default: return "Unknown error.";
    }
}

}  // namespace

namespace Win {

void SetError(DWORD uiCode, const std::string& rkText)
{
    GetLast() = LastError{uiCode, rkText};
}

}  // namespace Win

DWORD GetLastError()
{
    return GetLast().m_uiCode;
}

void SetLastError(DWORD dwError)
{
    // The empty text keeps the words of an earlier failure from being given for this code.
    GetLast() = LastError{dwError, std::string()};
}

DWORD FormatMessageW(DWORD dwFlags, const void*, DWORD dwMessageId, DWORD, char16_t* acBuffer, DWORD nSize, void*)
{
    if (!(dwFlags & FORMAT_MESSAGE_FROM_SYSTEM) || !acBuffer || nSize == 0)
        return 0;
    const LastError& rkLast = GetLast();
    // Recorded words count only for their own code. ERROR_INVALID_WINDOW_HANDLE recorded with
    // empty text gives "Invalid window handle."
    const std::string kText =
        dwMessageId == rkLast.m_uiCode && !rkLast.m_kText.empty() ? rkLast.m_kText : StandardText(dwMessageId);
    std::u16string kWide;
    Wm3::Utf8ToUtf16(kWide, kText.c_str());
    // With nSize 8 at most 7 units are copied, leaving one for the terminator; nSize 0 was refused
    // above, so the subtraction cannot wrap.
    const size_t uiLength = std::min<size_t>(kWide.size(), nSize - 1);
    kWide.copy(acBuffer, uiLength);
    acBuffer[uiLength] = u'\0';
    return static_cast<DWORD>(uiLength);
}
