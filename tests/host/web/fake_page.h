// The page's side of the web host in the tests, in place of the glue script:
// what the host asked of it, a canvas that holds what it put, and the events,
// time and animation frames the test gives it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

struct FakePage {
    // The glue's fields of one event (web_host.cpp's Field).
    using Event = std::array<int32_t, 11>;

    // What the test sets.
    int scale = 1;
    bool cursorUsable = true;
    bool refresh = false;      // the layout changed; taken by the host's next look
    bool givesFrames = false;  // animation frames: one comes during the next sleep
    std::deque<Event> events;
    std::deque<std::string> dropped;

    // What the host did.
    bool screenShown = false;
    bool cursorShown = false;
    std::vector<uint32_t> palette;  // the 16 canvas words it set, for the page's pictures
    std::vector<uint32_t> arrow;    // the cursor image it set, arrowWidth wide
    int arrowWidth = 0;
    std::vector<uint32_t> canvas;  // 640 * scale wide, as the rectangles put left it
    int puts = 0;
    // Pixels of the host's picture that differ from the canvas outside the
    // rectangles put: a write where the host put nothing.
    int strays = 0;
    std::vector<int> waiting;  // every setWaiting, in order
    int sleeps = 0;
    int beeps = 0;
    bool textWanted = false;           // the phone's keyboard asked for
    std::vector<std::string> offered;  // files offered as downloads
    int shutdowns = 0;
    int forcedExit = -1;
    double nowMs = 1000;

    bool frameAsked = false;
    bool frameDue = false;

    // The canvas pixel at (x, y) of the canvas.
    uint32_t At(int x, int y) const { return canvas[size_t(y) * 640 * size_t(scale) + size_t(x)]; }
};

// The one page of the test program; each test starts it afresh.
extern FakePage page;

// Event helpers in the glue's layout.
FakePage::Event KeyEventOf(uint8_t scan, bool release = false);
FakePage::Event MouseEventOf(int16_t x, int16_t y, uint8_t buttons);
