#pragma once

#include "platform/win/Backend.h"

namespace Win {

// The back end on SDL's video subsystem: a window per top-level window with
// its client area drawn into the window's surface, input from SDL's event
// queue, the display modes SDL lists for display 0. The video subsystem is
// started on first need and held from then on: one link to the display
// serves every window and question (links opened and closed in quick
// succession can meet what an earlier one left on the display).
class SdlBackend : public Backend
{
public:
    SdlBackend();
    ~SdlBackend() override;

    std::unique_ptr<NativeWindow> OpenWindow(const std::string& rkTitleUtf8, int x, int y, int w, int h,
                                             std::string& rkError) override;
    bool NextEvent(SDL_Event& rkEvent, int iTimeoutMs) override;
    bool CanWait() const override { return true; }
    bool GetDisplayModes(std::vector<DEVMODEW>& rkModes, std::string& rkError) override;
    bool GetWorkArea(RECT& rkArea) override;

private:
    class VideoUse;
    bool StartVideo();

    std::unique_ptr<VideoUse> m_pkVideo;
};

}  // namespace Win
