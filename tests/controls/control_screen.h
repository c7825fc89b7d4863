// A fixture for controls that draw: the graphics mode of the program with
// the whole screen as viewport, painted white like a client area, no mouse,
// the menu away from the keyboard and an empty queue.
#pragma once

#include <gtest/gtest.h>

#include "controls/control.h"
#include "events/menu_state.h"
#include "events/message_queue.h"
#include "fresh_toolkit.h"
#include "gfx/draw.h"
#include "gfx/mouse_cursor.h"
#include "gfx/program_screen.h"
#include "pc/graphics.h"
#include "queue_drain.h"

class ControlScreenTest : public FreshToolkit {
  protected:
    void SetUp() override {
        StartProgramScreen();
        setviewport(0, 0, getmaxx(), getmaxy(), 1);
        Rect screen;
        screen.Set(0, 0, static_cast<int16_t>(getmaxx()), static_cast<int16_t>(getmaxy()));
        FillRect(screen, WHITE);
    }

    // Hands every pending message, and those it causes, to target, as a
    // window's group does for its focused child; returns how many there were.
    static int Pump(Control& target) {
        int count = 0;
        Message m;
        while (events.theQueue.Get(m)) {
            target.HandleMessage(&m);
            ++count;
        }
        return count;
    }

    static int16_t Press(Control& target, int x, int y) {
        input.clickX = static_cast<int16_t>(x);
        input.clickY = static_cast<int16_t>(y);
        Message m{0, MSG_MOUSE_DOWN, nullptr};
        return target.HandleMessage(&m);
    }

    // How many pixels of r have the colour.
    static int CountColour(const Rect& r, int colour) {
        int n = 0;
        for (int y = r.y1; y <= r.y2; ++y) {
            for (int x = r.x1; x <= r.x2; ++x) {
                n += getpixel(x, y) == colour ? 1 : 0;
            }
        }
        return n;
    }

    // Black pixels where the caption is drawn.
    static int CaptionInk(const Control& c) {
        return CountColour(
            Rect{c.labelX, c.labelY, static_cast<int16_t>(c.labelX + textwidth(c.label)),
                 static_cast<int16_t>(c.labelY + textheight(c.label))},
            BLACK);
    }

    // A box's first and last row and column each hold colour somewhere; the
    // lines just outside them hold none of it.
    static void ExpectEdgesOf(const Rect& box, int colour) {
        const auto line = [](int x1, int y1, int x2, int y2) {
            return Rect{static_cast<int16_t>(x1), static_cast<int16_t>(y1),
                        static_cast<int16_t>(x2), static_cast<int16_t>(y2)};
        };
        const struct {
            const char* name;
            Rect edge, outside;
        } edges[] = {
            {"top", line(box.x1, box.y1, box.x2, box.y1),
             line(box.x1 - 1, box.y1 - 1, box.x2 + 1, box.y1 - 1)},
            {"bottom", line(box.x1, box.y2, box.x2, box.y2),
             line(box.x1 - 1, box.y2 + 1, box.x2 + 1, box.y2 + 1)},
            {"left", line(box.x1, box.y1, box.x1, box.y2),
             line(box.x1 - 1, box.y1, box.x1 - 1, box.y2)},
            {"right", line(box.x2, box.y1, box.x2, box.y2),
             line(box.x2 + 1, box.y1, box.x2 + 1, box.y2)},
        };
        for (const auto& e : edges) {
            EXPECT_GT(CountColour(e.edge, colour), 0) << "on the " << e.name << " edge";
            EXPECT_EQ(CountColour(e.outside, colour), 0) << "beyond the " << e.name << " edge";
        }
    }
};
