/*
 * Checks that a scope holding a GraphicsStateSaver hands the graphics state back as it found it. A
 * test selects a state from kCallers, alters the library's global state in an inner scope, and
 * compares DrawingState::Current() once the destructor has run. The first test also compares
 * pixels, so a setting that reads back correctly but draws differently is noticed. Graphics mode
 * has to be open first, which the fixture sees to.
 */
#include "gfx/graphics_state_saver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "drawing_state.h"
#include "pc/graphics.h"
#include "pc/vga.h"

namespace {

// Two callers unlike the defaults: one with a user pattern behind a dotted
// line, one drawing with its user pattern.
constexpr DrawingState kCallers[] = {
    {{10, 20, 300, 200, 0}, RED, DOTTED_LINE, 0x5555, THICK_WIDTH, XOR_PUT, EMPTY_FILL, BLUE},
    {{0, 0, 639, 479, 1}, CYAN, USERBIT_LINE, 0x0F0F, NORM_WIDTH, COPY_PUT, SOLID_FILL, LIGHTRED},
};

class GraphicsStateSaverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        ASSERT_EQ(graphresult(), grOk);
    }

    // A line, a frame and a bar in the current state, on a cleared screen.
    static std::vector<uint8_t> Drawn() {
        cleardevice();
        line(0, 0, 60, 0);
        rectangle(5, 5, 40, 30);
        // Shares part of its top and left edges with the frame above, so those pixels are drawn
        // twice. Under XOR_PUT the second pass undoes the first, which makes the write mode
        // visible in the result.
        rectangle(5, 5, 20, 20);
        bar(50, 10, 70, 20);
        const uint8_t* p = pc::TheVga().Pixels();
        return std::vector<uint8_t>(p, p + pc::kScreenWidth * pc::kScreenHeight);
    }
};

linesettingstype Line() {
    linesettingstype line;
    getlinesettings(&line);
    return line;
}

fillsettingstype Fill() {
    fillsettingstype fill;
    getfillsettings(&fill);
    return fill;
}

TEST_F(GraphicsStateSaverTest, EachFieldComesBackAndDrawsAsTheCallersDid) {
    // Each change moves one field away from whatever the caller had.
    const struct {
        const char* what;
        void (*change)();
    } changes[] = {
        {"viewport", [] { setviewport(1, 2, 3, 4, 1); }},
        {"clip",
         [] {
             viewporttype v;
             getviewsettings(&v);
             setviewport(v.left, v.top, v.right, v.bottom, !v.clip);
         }},
        {"colour", [] { setcolor(getcolor() ^ 8); }},
        {"line style", [] { setlinestyle(DASHED_LINE, 1, Line().thickness); }},
        {"user pattern",
         [] {
             const linesettingstype l = Line();
             // A pattern is given together with USERBIT_LINE, then the caller's style is selected
             // again. The complement is cut to 16 bits, so 0x5555 becomes 0xAAAA. For the second
             // caller, whose own style is USERBIT_LINE, the next call leaves the pattern at 0,
             // which still differs from 0x0F0F.
             setlinestyle(USERBIT_LINE, ~l.upattern & 0xFFFF, l.thickness);
             setlinestyle(l.linestyle, 0, l.thickness);
         }},
        {"thickness",
         [] {
             const linesettingstype l = Line();
             setlinestyle(l.linestyle, l.upattern,
                          l.thickness == NORM_WIDTH ? THICK_WIDTH : NORM_WIDTH);
         }},
        {"write mode", [] { setwritemode(getwritemode() == XOR_PUT ? COPY_PUT : XOR_PUT); }},
        {"fill pattern",
         [] {
             setfillstyle(Fill().pattern == EMPTY_FILL ? SOLID_FILL : EMPTY_FILL, Fill().color);
         }},
        {"fill colour", [] { setfillstyle(Fill().pattern, Fill().color ^ 8); }},
        {"draw limit", [] { setdrawlimit(1, 2, 300, 400); }},
    };
    for (const DrawingState& caller : kCallers) {
        caller.Select();
        const std::vector<uint8_t> callersDrawing = Drawn();
        for (const auto& c : changes) {
            // Selected again for each change, so a field that failed to come back cannot spoil the
            // cases after it.
            caller.Select();
            {
                const GraphicsStateSaver saved;
                c.change();
                // Without this check a change that had no effect would pass the comparisons below
                // without testing the saver.
                ASSERT_FALSE(DrawingState::Current() == caller) << c.what << " is changed";
            }
            EXPECT_EQ(DrawingState::Current(), caller) << c.what;
            EXPECT_TRUE(Drawn() == callersDrawing) << c.what;
        }
    }
}

TEST_F(GraphicsStateSaverTest, NestedSaversEachGiveBackWhatTheyFound) {
    kCallers[0].Select();
    {
        const GraphicsStateSaver outer;
        // The outer saver has already recorded kCallers[0], so this is the state the inner one
        // finds. Destruction runs inside out: kCallers[1] must return first, then kCallers[0].
        kCallers[1].Select();
        {
            const GraphicsStateSaver inner;
            setviewport(100, 100, 200, 200, 1);
            setcolor(GREEN);
            setlinestyle(CENTER_LINE, 0, THICK_WIDTH);
            setwritemode(XOR_PUT);
            setfillstyle(EMPTY_FILL, YELLOW);
        }
        EXPECT_EQ(DrawingState::Current(), kCallers[1]);
    }
    EXPECT_EQ(DrawingState::Current(), kCallers[0]);
}

}  // namespace
