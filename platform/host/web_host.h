// A host for a page in a web browser: the screen is a canvas, keys and the
// mouse come from the page's events, and the program sleeps in its waits
// until a timer or an event wakes it (the wait suspends the wasm stack and
// gives the browser its main thread back). Only the changed parts of a frame
// are converted and handed to the page, which puts them on the canvas once
// an animation frame; the driver's arrow is the page's cursor where the
// browser can show it, and drawn into the frame only where it cannot.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/dirty_map.h"
#include "platform/host.h"
#include "platform/host/frame_convert.h"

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

  private:
    bool TakeEvent(HostEvent& event);
    void DrawArrow(int x, int y);

    bool mute_;
    // A key goes to the program alone: what follows it waits for the next wait.
    bool keyHanded_ = false;
    bool whole_ = true;              // the next frame is converted whole (a new screen)
    Frame frame_;                    // the last one presented, without its changes
    int scale_ = 1;                  // canvas pixels to a screen pixel, across and down
    std::vector<uint32_t> rgba_;     // the canvas's pixels
    std::vector<uint8_t> onScreen_;  // the palette indices they show
    std::vector<DirtyRect> rects_;
    PaletteTable table_;
    bool cursorShown_ = false;
    // Where the browser shows no cursor the arrow is drawn into the frame,
    // where it was last drawn at arrowAt_.
    bool arrowDrawn_ = false;
    DirtyRect arrowAt_{};
    std::vector<uint32_t> arrow_;  // the arrow at arrowScale_
    int arrowScale_ = 0;
};

}  // namespace pc
