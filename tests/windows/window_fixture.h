// A desktop for window tests: graphics on, the regions and title colours of
// the running program, an empty white work area, no mouse, no menu and no
// window hooks.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "delete_windows.h"
#include "events/menu_state.h"
#include "fresh_toolkit.h"
#include "gfx/graphics_state_saver.h"
#include "gfx/mouse_cursor.h"
#include "gfx/screen_regions.h"
#include "gfx/viewport.h"
#include "pc/graphics.h"
#include "pc/vga.h"
#include "queue_drain.h"
#include "windows/window.h"

// A window whose client shows stripes of its own colours, so that a wrong
// image or a missed repaint shows in the pixels; Draw calls are logged.
class StripedWindow : public Window {
  public:
    StripedWindow(std::vector<int32_t>* drawLog, int16_t aId, uint8_t aStyle, int16_t x, int16_t y,
                  int16_t w, int16_t h)
        : Window(aId, "Striped", aStyle, 0, x, y, w, h), drawLog_(drawLog) {}

    void Draw() override {
        if (drawLog_ != nullptr) {
            drawLog_->push_back(id);
        }
        Window::Draw();
    }
    // Gives the caller's drawing state back, as the program's windows do.
    void PaintClient() override {
        const GraphicsStateSaver saved;
        Window::PaintClient();
        const int16_t w = static_cast<int16_t>(clientViewport.x2 - clientViewport.x1);
        for (int16_t x = 2; x < w - 2; x += 6) {
            setcolor((id + x / 6) % 15 + 1);
            line(x, 2, x, 30);
        }
    }

  private:
    std::vector<int32_t>* drawLog_;
};

inline Rect R(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    Rect r;
    r.Set(x1, y1, x2, y2);
    return r;
}

class WindowTest : public FreshToolkit {
  protected:
    static constexpr int16_t kDw = 629;
    static constexpr int16_t kDh = 389;

    void SetUp() override {
        int driver = DETECT;
        int mode = 0;
        initgraph(&driver, &mode, "");
        regions.screenViewport = {0, 0, 639, 479, 1};
        regions.shellViewport = {5, 5, 634, 474, 1};
        regions.desktopViewport = {5, 45, 634, 434, 1};
        regions.titleBarHeight = 20;
        // No menus above: the hooks stay empty.
        SetViewport(regions.screenViewport);
        setfillstyle(SOLID_FILL, LIGHTGRAY);
        bar(0, 0, 639, 479);
        SetViewport(regions.desktopViewport);
        setfillstyle(SOLID_FILL, WHITE);
        bar(0, 0, kDw, kDh);
    }

    void TearDown() override { DeleteAllWindows(); }
    // An empty desktop on a fresh toolkit, as at the start of the test.
    void Restart() {
        TearDown();
        ResetToolkit();
        SetUp();
    }

    StripedWindow* Make(int16_t id, int16_t x, int16_t y, int16_t w, int16_t h, uint8_t style = 0) {
        return new StripedWindow(&drawLog, id, style, x, y, w, h);
    }
    StripedWindow* OpenNew(int16_t id, int16_t x, int16_t y, int16_t w, int16_t h,
                           uint8_t style = 0) {
        StripedWindow* win = Make(id, x, y, w, h, style);
        win->Open();
        return win;
    }

    static std::vector<uint8_t> Screen() {
        const uint8_t* p = pc::TheVga().Pixels();
        return std::vector<uint8_t>(p, p + pc::kScreenWidth * pc::kScreenHeight);
    }
    // The work area only: the hint field below it changes during drags.
    static std::vector<uint8_t> Desktop() {
        const uint8_t* p = pc::TheVga().Pixels();
        std::vector<uint8_t> out;
        for (int y = regions.desktopViewport.y1; y <= regions.desktopViewport.y2; ++y) {
            const uint8_t* row = p + y * pc::kScreenWidth;
            out.insert(out.end(), row + regions.desktopViewport.x1,
                       row + regions.desktopViewport.x2 + 1);
        }
        return out;
    }

    // What the event loop does with the messages for the active window.
    void Deliver() {
        Message m;
        while (events.theQueue.Get(m)) {
            events.currentMessage = m;
            if (desktop.activeWindow != nullptr) {
                desktop.activeWindow->HandleMessage(&m);
            }
        }
    }

    // A press at a window-relative point of w.
    int16_t PressIn(const Window& w, int16_t x, int16_t y) {
        input.mouseX = static_cast<int16_t>(regions.desktopViewport.x1 + w.bounds.x1 + x);
        input.mouseY = static_cast<int16_t>(regions.desktopViewport.y1 + w.bounds.y1 + y);
        Message m{0, MSG_MOUSE_DOWN, nullptr};
        return desktop.activeWindow->HandleMessage(&m);
    }
    int16_t PressOnDesktop(int16_t x, int16_t y) {
        input.mouseX = static_cast<int16_t>(regions.desktopViewport.x1 + x);
        input.mouseY = static_cast<int16_t>(regions.desktopViewport.y1 + y);
        Message m{0, MSG_MOUSE_DOWN, nullptr};
        return desktop.activeWindow->HandleMessage(&m);
    }

    std::vector<int32_t> drawLog;
};

// The windows a walk over a window list gives, in its order.
template <typename Range>
std::vector<Window*> Listed(Range windows) {
    std::vector<Window*> out;
    for (Window* q : windows) {
        out.push_back(q);
    }
    return out;
}
