// A host for a page in a web browser: the screen is a canvas, keys and the
// mouse come from the page's events, and the program sleeps in its waits
// until a timer or an event wakes it (the wait suspends the wasm stack and
// gives the browser its main thread back). A frame is shown once an
// animation frame: only what changed since the last is converted and put on
// the canvas; the driver's arrow is the page's cursor where the
// browser can show it, and drawn into the frame only where it cannot. Files
// written for the user (a picture) are the browser's downloads, and so is
// the screen's picture on PrintScreen or F12, which the page takes.
#pragma once

#include <cstdint>
#include <vector>

#include "host/drawn_arrow.h"
#include "host/frame_convert.h"
#include "pc/dirty_map.h"
#include "pc/host.h"

namespace pc {

class WebHost : public Host {
  public:
    explicit WebHost(bool mute) : mute_(mute) {}

    bool OpenScreen(std::string& whyNot) override;
    void CloseScreen() override;
    void Present(const Frame& frame) override;
    uint64_t Now() override;
    bool WaitEvent(HostEvent& event, uint64_t deadline, WaitKind why) override;
    bool PollEvent(HostEvent& event) override;
    void Beep() override;
    void Shutdown() override;
    bool Interactive() const override { return false; }
    // The page brings up a touch device's own keyboard meanwhile.
    void WantText(bool wanted) override;
    // The file goes to the browser as a download and leaves the page's memory.
    void Offer(const std::string& path) override;

  private:
    bool TakeEvent(HostEvent& event);
    void ShowDue();
    void Show(const Frame& frame);
    void DrawArrow(int x, int y);

    bool mute_;
    // A key goes to the program alone: what follows it waits for the next wait.
    bool keyHanded_ = false;
    bool whole_ = true;              // the next frame is converted whole (a new screen)
    Frame frame_;                    // the last one shown, without its changes
    bool frameDue_ = false;          // due_ waits for the page's next animation frame
    Frame due_;                      // the last one presented, without its changes
    DirtyMap dueChanges_;            // what changed since frame_
    int scale_ = 1;                  // canvas pixels to a screen pixel, across and down
    std::vector<uint32_t> rgba_;     // the canvas's pixels
    std::vector<uint8_t> onScreen_;  // the palette indices they show
    std::vector<DirtyRect> rects_;
    PaletteTable table_;
    bool cursorShown_ = false;
    // Where the browser shows no cursor the arrow is drawn into the frame.
    DrawnArrow drawnArrow_;
    std::vector<uint32_t> arrow_;  // the arrow at arrowScale_
    int arrowScale_ = 0;
};

}  // namespace pc
