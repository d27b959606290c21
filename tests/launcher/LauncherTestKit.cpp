/*
 * Supplies the launcher tests with demo data, lookups of child windows, made-up input and checks
 * of pictures and stored settings. Input builds each event and passes it to the virtual Push,
 * which feeds either the headless back end or SDL's own queue. IdleScript sets the pace: it
 * registers an idle handler that runs one step per call, and a step can look up controls and push
 * the next input. Destroying a script clears the handler, so one script at a time should be alive.
 */
#include "tests/launcher/LauncherTestKit.h"

#include "platform/arbor/xml/XmlDocumentIO.h"
#include "platform/win/WinLayer.h"
#include "tests/support/ReferencePicture.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

const Wm3::FileIO& GetDemoFiles()
{
    static const Wm3::FileIO s_kFiles(DEMO_INSTALLED);
    return s_kFiles;
}

Wm3::StringTable& GetDemoStrings()
{
    // Loaded once, on the first call. The document is static and declared before the table, so it
    // outlives the table that was built from its root element.
    static const std::unique_ptr<TiXmlDocument> s_pkDocument = Wm3::LoadXmlDocument("strings.xml", GetDemoFiles());
    static Wm3::StringTable s_kStrings(s_pkDocument ? s_pkDocument->RootElement() : nullptr);
    // Set on every call, so a test that changed the language or edition does not pass that on to
    // the next caller.
    s_kStrings.SetDefaultLanguage("en");
    s_kStrings.SetDefaultEdition("1");
    return s_kStrings;
}

std::u16string GetText(HWND hWnd)
{
    // Room for 511 characters and the closing zero; GetWindowTextW cuts a longer text.
    char16_t acText[512];
    GetWindowTextW(hWnd, acText, 512);
    return acText;
}

std::vector<HWND> FindControls(HWND hWindow, const std::u16string& rkClass)
{
    // EnumChildWindows takes a plain function pointer, so the lambda cannot capture anything;
    // class name and results travel through the LPARAM instead.
    struct Search
    {
        std::u16string m_kClass;
        std::vector<HWND> m_kFound;
    } kSearch{rkClass, {}};
    EnumChildWindows(
        hWindow,
        [](HWND hChild, LPARAM lParam) -> BOOL {
            auto* pkSearch = reinterpret_cast<Search*>(lParam);
            char16_t acClass[64];
            GetClassNameW(hChild, acClass, 64);
            if (pkSearch->m_kClass == acClass)
                pkSearch->m_kFound.push_back(hChild);
            // TRUE asks for the next child; FALSE would end the search early.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&kSearch));
    return kSearch.m_kFound;
}

HWND FindControl(HWND hWindow, const std::u16string& rkClass, const std::u16string& rkText)
{
    for (HWND hChild : FindControls(hWindow, rkClass))
    {
        if (GetText(hChild) == rkText)
            return hChild;
    }
    return nullptr;
}

HWND FindControlById(HWND hWindow, const std::u16string& rkClass, int iId)
{
    for (HWND hChild : FindControls(hWindow, rkClass))
    {
        if (GetWindowLongW(hChild, GWL_ID) == iId)
            return hChild;
    }
    return nullptr;
}

RECT GetClientPlace(HWND hChild)
{
    // Both rectangles come in screen coordinates, and subtracting the parent's corner leaves the
    // place inside it: a child from 110 to 150 in a parent at 100 gives 10 to 50.
    RECT kChild{};
    RECT kTop{};
    GetWindowRect(hChild, &kChild);
    GetWindowRect(GetParent(hChild), &kTop);
    return RECT{kChild.left - kTop.left, kChild.top - kTop.top, kChild.right - kTop.left, kChild.bottom - kTop.top};
}

void Input::Key(SDL_Keycode eKey, Uint16 uiModifiers)
{
    SDL_Event kEvent{};
    kEvent.type = SDL_KEYDOWN;
    kEvent.key.state = SDL_PRESSED;
    kEvent.key.keysym.sym = eKey;
    kEvent.key.keysym.mod = uiModifiers;
    Push(kEvent);
    // Push takes the event by value, so the same object can be turned into the release, with key
    // and modifiers unchanged.
    kEvent.type = SDL_KEYUP;
    kEvent.key.state = SDL_RELEASED;
    Push(kEvent);
}

void Input::Button(bool bDown, int x, int y)
{
    SDL_Event kEvent{};
    kEvent.type = bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    kEvent.button.button = SDL_BUTTON_LEFT;
    kEvent.button.state = bDown ? SDL_PRESSED : SDL_RELEASED;
    kEvent.button.x = x;
    kEvent.button.y = y;
    Push(kEvent);
}

void Input::Move(int x, int y, bool bLeftDown)
{
    SDL_Event kEvent{};
    kEvent.type = SDL_MOUSEMOTION;
    kEvent.motion.x = x;
    kEvent.motion.y = y;
    kEvent.motion.state = bLeftDown ? SDL_BUTTON_LMASK : 0;
    Push(kEvent);
}

void Input::Click(int x, int y)
{
    // The pointer arrives before the button goes down, as with a real mouse.
    Move(x, y, false);
    Button(true, x, y);
    Button(false, x, y);
}

void Input::Click(HWND hChild)
{
    const RECT kPlace = GetClientPlace(hChild);
    Click((kPlace.left + kPlace.right) / 2, (kPlace.top + kPlace.bottom) / 2);
}

void Input::Close()
{
    SDL_Event kEvent{};
    kEvent.type = SDL_WINDOWEVENT;
    kEvent.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(kEvent);
}

void HeadlessInput::Push(SDL_Event kEvent)
{
    Win::UseHeadlessBackend()->PushEvent(kEvent);
}

void SdlInput::Push(SDL_Event kEvent)
{
    // SDL events name their window. The id is looked up at the moment of the push, so the window
    // under test has to be the active one by then.
    const Uint32 uiWindow = Win::GetNativeWindowId(GetActiveWindow());
    switch (kEvent.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP: kEvent.key.windowID = uiWindow; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: kEvent.button.windowID = uiWindow; break;
    case SDL_MOUSEMOTION: kEvent.motion.windowID = uiWindow; break;
    case SDL_WINDOWEVENT: kEvent.window.windowID = uiWindow; break;
    default: break;
    }
    // SDL copies the event into its queue, so the local one may go.
    SDL_PushEvent(&kEvent);
}

IdleScript::IdleScript(std::vector<std::function<void()>> kSteps) : m_kSteps(std::move(kSteps)), m_uiNext(0)
{
    Win::SetIdleHandler([this] {
        if (m_uiNext < m_kSteps.size())
            m_kSteps[m_uiNext++]();
    });
}

IdleScript::~IdleScript()
{
    // The handler holds a pointer to this object and must not be called after its end.
    Win::SetIdleHandler(nullptr);
}

std::string CompareWithReference(SDL_Surface* pkShot, const std::string& rkName)
{
    return CompareWithReferencePicture(pkShot, rkName, LAUNCHER_REFERENCES, LAUNCHER_SCREENSHOTS,
                                       "LAUNCHER_UPDATE_REFERENCES");
}

bool MatchesReference(SDL_Surface* pkShot, const std::string& rkName)
{
    return CompareWithReference(pkShot, rkName).empty();
}

std::string ReadSelected(const std::string& rkFile, const std::string& rkAttribute)
{
    TiXmlDocument kDocument;
    // The three special results stay apart: "<unreadable>" for a file without usable XML,
    // "<missing>" for an unknown attribute, and an empty text for an attribute without a
    // selection.
    if (!kDocument.LoadFile(rkFile.c_str()) || !kDocument.RootElement())
        return "<unreadable>";
    for (const TiXmlElement* pkElement = kDocument.RootElement()->FirstChildElement("attribute"); pkElement;
         pkElement = pkElement->NextSiblingElement("attribute"))
    {
        const char* acName = pkElement->Attribute("name");
        // The null check comes first because a std::string cannot be compared with a null pointer.
        if (acName && rkAttribute == acName)
            return pkElement->Attribute("selected") ? pkElement->Attribute("selected") : "";
    }
    return "<missing>";
}
