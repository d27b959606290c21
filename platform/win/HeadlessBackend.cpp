/*
 * Stands in for a display by giving each window a surface in memory and replaying queued SDL
 * events. PushEvent adds to the back of the queue and NextEvent takes from the front, so input
 * arrives in the order it was pushed. Display modes and the work area are answered from stored
 * members that can be changed at run time.
 */
#include "platform/win/HeadlessBackend.h"

namespace Win {

namespace {

class MemoryWindow : public NativeWindow
{
public:
    MemoryWindow(SDL_Surface* pkSurface, uint32_t uiId) : m_pkSurface(pkSurface), m_uiId(uiId) {}
    // The window owns its surface, so a pointer obtained from GetSurface must not be used once the
    // window is gone.
    ~MemoryWindow() override { SDL_FreeSurface(m_pkSurface); }

    SDL_Surface* GetSurface() override { return m_pkSurface; }
    void Present() override {}
    void Show(bool) override {}
    uint32_t GetId() const override { return m_uiId; }

private:
    SDL_Surface* m_pkSurface;
    uint32_t m_uiId;
};

}  // namespace

HeadlessBackend::HeadlessBackend()
    : m_kModes(GetDefaultModes()), m_kWorkArea{0, 0, 1280, 1024}, m_bDisplayAvailable(true), m_uiNextWindowId(1)
{
}

void HeadlessBackend::PushEvent(const SDL_Event& rkEvent)
{
    m_kEvents.push_back(rkEvent);
}

std::unique_ptr<NativeWindow> HeadlessBackend::OpenWindow(const std::string&, int, int, int w, int h,
                                                          std::string& rkError)
{
    SDL_Surface* pkSurface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    if (!pkSurface)
    {
        rkError = SDL_GetError();
        return nullptr;
    }
    // Ids start at 1, and a failed surface returns earlier without using one up.
    return std::make_unique<MemoryWindow>(pkSurface, m_uiNextWindowId++);
}

bool HeadlessBackend::NextEvent(SDL_Event& rkEvent, int)
{
    // The timeout is ignored: an empty queue answers false at once, in line with CanWait.
    if (m_kEvents.empty())
        return false;
    rkEvent = m_kEvents.front();
    m_kEvents.pop_front();
    return true;
}

bool HeadlessBackend::GetDisplayModes(std::vector<DEVMODEW>& rkModes, std::string& rkError)
{
    if (!m_bDisplayAvailable)
    {
        // rkModes is left untouched on failure; only the error text is set.
        rkError = "no display";
        return false;
    }
    rkModes = m_kModes;
    return true;
}

bool HeadlessBackend::GetWorkArea(RECT& rkArea)
{
    rkArea = m_kWorkArea;
    return true;
}

DEVMODEW HeadlessBackend::MakeMode(int iWidth, int iHeight, int iBits, int iRate)
{
    DEVMODEW kMode{};
    kMode.dmSize = sizeof(DEVMODEW);
    kMode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    kMode.dmPelsWidth = static_cast<DWORD>(iWidth);
    kMode.dmPelsHeight = static_cast<DWORD>(iHeight);
    kMode.dmBitsPerPel = static_cast<DWORD>(iBits);
    kMode.dmDisplayFrequency = static_cast<DWORD>(iRate);
    return kMode;
}

std::vector<DEVMODEW> HeadlessBackend::GetDefaultModes()
{
    std::vector<DEVMODEW> kModes;
    // The rate changes fastest, then the depth, then the size, giving 4 * 2 * 2 = 16 modes: index
    // 0 is 640 x 480 at 16 bits and 60 Hz, index 3 the same size at 32 bits and 75 Hz.
    // EnumDisplaySettingsW exposes these positions as mode numbers.
    for (const auto& [iWidth, iHeight] : {std::pair{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}})
        for (int iBits : {16, 32})
            for (int iRate : {60, 75})
                kModes.push_back(MakeMode(iWidth, iHeight, iBits, iRate));
    return kModes;
}

}  // namespace Win
