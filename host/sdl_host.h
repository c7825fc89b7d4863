// The desktop window: the screen as large as fits at 4:3 (or at an integer
// scale only) between black bars, the mouse driver's arrow as the window's
// cursor, the keyboard through the PC key map, the PC speaker's beep,
// screenshots and fullscreen on host keys.
// A frame goes out only when something visible changed, and then only the
// changed parts are converted and sent.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "host/drawn_arrow.h"
#include "host/fit_scaler.h"
#include "host/frame_convert.h"
#include "host/letterbox.h"
#include "host/present_budget.h"
#include "host/stop_signals.h"
#include "pc/dirty_map.h"
#include "pc/host.h"
#include "pc/machine.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Cursor;
struct SDL_Rect;
union SDL_Event;

namespace pc {

class Recorder;

struct SdlHostOptions {
    std::string title = "orb3d";
    int scale = 0;              // 0: the largest that fits the display
    bool integerScale = false;  // whole multiples only, not the largest 4:3 that fits
    bool fullscreen = false;
    bool mute = false;
    std::string record;  // a file to write the session's input to, as a script
    // The program's own stop request and machine, taken where the options are
    // made: a host loaded as a module has a copy of the stop flag that nothing
    // drives, and no machine of its own.
    bool (*stopRequested)() = &StopSignals::Requested;
    const Machine* machine = &TheMachine();
};

class SdlHost : public Host {
  public:
    explicit SdlHost(const SdlHostOptions& options);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // False with *error when the record file cannot be written.
    bool Ready(std::string* error) const;
    // Starts the video once; false with *whyNot when there is no display or
    // it cannot be reached.
    bool ReachDisplay(std::string* whyNot);

    bool OpenScreen(std::string& whyNot) override;
    void CloseScreen() override;
    void Present(const Frame& frame) override;
    uint64_t Now() override;
    bool WaitEvent(HostEvent& event, uint64_t deadline, WaitKind why) override;
    bool PollEvent(HostEvent& event) override;
    void Beep() override;
    void Suspend() override;
    void Resume() override;
    void Shutdown() override;
    bool OnDesktop() const override { return videoUp_; }

  private:
    void Translate(const SDL_Event& e);
    void TranslateKey(const SDL_Event& e);
    void QueueMouse(int windowX, int windowY, uint8_t buttons);
    void ReleaseHeldKeys();
    void Render();
    void RenderIfDue();
    void ConvertInto(const DirtyRect& r);
    SDL_Rect OutputRect(const DirtyRect& r) const;
    int ArrowScale() const;
    void DrawArrow();
    void MakeCursor(int scale);
    void ShowPointer(const Frame& frame);
    void ToggleFullscreen();
    void SetFullscreen(bool on);
    void Screenshot();
    bool Take(HostEvent& event);

    SdlHostOptions options_;
    SDL_Window* window_ = nullptr;
    int xFd_ = -1;  // the window's X connection, waited on directly
    bool fullscreen_ = false;
    // Where the window was before it covered a display without a window manager.
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } windowed_;
    SDL_Surface* surface_ = nullptr;  // the window's, in its pixels
    bool videoUp_ = false;
    bool shown_ = false;
    Frame frame_;
    bool dirty_ = false;             // a frame is owed
    bool whole_ = true;              // and it must be drawn whole (new or resized window)
    DirtyMap pending_;               // changed since the last frame went out
    std::vector<uint8_t> onScreen_;  // the palette indices the window shows
    std::vector<DirtyRect> rects_;
    std::vector<uint32_t> staging_;  // for a window whose pixels are not 32-bit
    PaletteTable table_;
    uint32_t tableFormat_ = 0;
    PresentBudget frames_;  // when the next frame may go out
    // Where the screen sits in the window's pixels, for mapping the pointer back.
    Letterbox view_;
    FitScaler fit_;  // the tables of a smoothed picture
    // The driver's arrow as the window's cursor; without one it is drawn into
    // the frame.
    SDL_Cursor* cursor_ = nullptr;
    int cursorScale_ = 0;
    bool cursorShown_ = false;
    DrawnArrow drawnArrow_;
    // The driver's pointer as last presented and as the host last moved it,
    // to tell when the program itself placed it.
    int16_t pointerX_ = -1, pointerY_ = -1;
    int16_t movedX_ = -1, movedY_ = -1;
    uint8_t buttons_ = 0;
    std::deque<HostEvent> queue_;
    bool keyPressGiven_ = false;                  // since the program last waited
    std::vector<std::pair<uint8_t, bool>> held_;  // keys down, as the BIOS saw them
    bool altGr_ = false;
    bool swallowEnter_ = false;  // the Enter of Alt+Enter, up to its release
    uint32_t audio_ = 0;
    bool audioTried_ = false;
    std::unique_ptr<Recorder> recorder_;
    std::string recordError_;
};

}  // namespace pc
