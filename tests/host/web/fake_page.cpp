/*
 * Implements the C functions the web host calls on its page, all working on the one global
 * FakePage. Calls that set or put something are recorded there for the test to check, while the
 * take calls hand out what the test queued and clear it, so each item is seen once. Time moves
 * only in WebSleep, which also turns an animation frame asked for into one that is due.
 */
#include "fake_page.h"

#include <algorithm>
#include <cstring>

#include "pc/dirty_map.h"

FakePage page;

// The first field is the kind, 1 for a key and 2 for a mouse event; the order must match the
// glue's, since WebNextEvent copies the fields unchanged.
FakePage::Event KeyEventOf(uint8_t scan, bool release) {
    return {1, scan, 0, release ? 1 : 0, 0, 0, 0, 0, 0, 0, 0};
}

FakePage::Event MouseEventOf(int16_t x, int16_t y, uint8_t buttons) {
    return {2, 0, 0, 0, 0, 0, 0, 0, x, y, buttons};
}

extern "C" {

void WebShowScreen(int shown) {
    page.screenShown = shown != 0;
}

void WebSetArrow(const uint32_t* argb, int width, int height) {
    page.arrow.assign(argb, argb + size_t(width) * size_t(height));
    page.arrowWidth = width;
}

void WebSetPalette(const uint32_t* rgba) {
    page.palette.assign(rgba, rgba + 16);
}

int WebCanvasScale() {
    return page.scale;
}

int WebCursorUsable() {
    return page.cursorUsable ? 1 : 0;
}

void WebShowCursor(int shown) {
    page.cursorShown = shown != 0;
}

int WebTakeRefresh() {
    const bool refresh = page.refresh;
    page.refresh = false;
    return refresh ? 1 : 0;
}

// Several requests before a sleep merge into one frame. The answer 0 tells the host that no frame
// will come to wait for.
int WebAskFrame() {
    if (page.givesFrames) {
        page.frameAsked = true;
    }
    return page.givesFrames ? 1 : 0;
}

int WebTakeFrame() {
    const bool due = page.frameDue;
    page.frameDue = false;
    return due ? 1 : 0;
}

void WebSetPixels(const uint8_t*) {}

void WebPutRects(const void* rgba, int scale, const uint8_t*, const pc::DirtyRect* rects, int count,
                 int) {
    const auto* picture = static_cast<const uint32_t*>(rgba);
    // At scale 2 this is 1280 by 960, so 1228800 pixels. A change of scale clears the canvas;
    // otherwise earlier puts stay.
    const size_t width = 640 * size_t(scale), size = width * 480 * size_t(scale);
    if (page.canvas.size() != size) {
        page.canvas.assign(size, 0);
    }
    std::vector<bool> put(size, false);
    for (int i = 0; i < count; ++i) {
        const pc::DirtyRect& r = rects[i];
        // The far edges are inclusive, hence the + 1: x1 = x2 = 5 at scale 2 covers columns 10 and
        // 11. Nothing is clipped, so rectangles must lie inside the screen.
        for (int y = r.y1 * scale; y < (r.y2 + 1) * scale; ++y) {
            for (int x = r.x1 * scale; x < (r.x2 + 1) * scale; ++x) {
                const size_t at = size_t(y) * width + size_t(x);
                page.canvas[at] = picture[at];
                put[at] = true;
            }
        }
    }
    // Compares the whole picture, so rgba must hold every pixel and not just those inside the
    // rectangles.
    for (size_t at = 0; at < size; ++at) {
        if (!put[at] && picture[at] != page.canvas[at]) {
            ++page.strays;
        }
    }
    ++page.puts;
}

int WebNextEvent(int32_t* out) {
    if (page.events.empty()) {
        return 0;
    }
    std::memcpy(out, page.events.front().data(), sizeof(FakePage::Event));
    page.events.pop_front();
    return 1;
}

void WebSetWaiting(int forInput) {
    page.waiting.push_back(forInput);
}

// The whole sleep passes; an animation frame asked for comes in it.
void WebSleep(double ms) {
    ++page.sleeps;
    page.nowMs += ms;
    if (page.frameAsked) {
        page.frameAsked = false;
        page.frameDue = true;
    }
}

void WebBeep() {
    ++page.beeps;
}

void WebWantText(int wanted) {
    page.textWanted = wanted != 0;
}

void WebOffer(const char* path) {
    page.offered.emplace_back(path);
}

void WebShutdown() {
    ++page.shutdowns;
}

int WebTakeDropped(char* out, int size) {
    // Copied before pop_front destroys the original.
    const std::string path = page.dropped.empty() ? std::string() : page.dropped.front();
    if (!page.dropped.empty()) {
        page.dropped.pop_front();
    }
    // One byte is kept for the terminator, so size must be at least 1. With size 5, "/models"
    // becomes "/mod" and 4 is returned; the rest is lost.
    const size_t n = std::min(path.size(), size_t(size - 1));
    std::memcpy(out, path.data(), n);
    out[n] = '\0';
    return int(n);
}

double emscripten_get_now() {
    return page.nowMs;
}

void emscripten_force_exit(int status) {
    // Unlike the real call this returns, so the test can go on and read the status.
    page.forcedExit = status;
}

}  // extern "C"
