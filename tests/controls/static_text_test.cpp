/*
 * Checks static text by drawing the expected picture a second time with plain graphics calls and
 * comparing whole screens. Each test starts on a light gray client area, against which the white
 * text box shows. Screen() copies the pixels, so the control's picture survives the Clear() that
 * precedes the expected one.
 */
#include "controls/static_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fresh_toolkit.h"
#include "gfx/draw.h"
#include "gfx/program_screen.h"
#include "host/test_machine.h"
#include "pc/graphics.h"
#include "pc/vga.h"

namespace {

std::vector<uint8_t> Screen() {
    const uint8_t* p = pc::TheVga().Pixels();
    return std::vector<uint8_t>(p, p + pc::kScreenWidth * pc::kScreenHeight);
}

class StaticTextTest : public FreshToolkit {
  protected:
    pc::TestMachine machine;

    // Graphics start here, when the machine member already exists; TearDown closes them before it
    // is destroyed.
    void SetUp() override {
        StartProgramScreen();
        setviewport(100, 100, 500, 400, 1);
        Clear();
    }
    void TearDown() override { closegraph(); }

    static void Clear() { FillRect(Rect{0, 0, 400, 300}, LIGHTGRAY); }
    // The caption as every control draws it.
    static void Caption(int x, int y) {
        setcolor(BLACK);
        outtextxy(x, y, "Name");
        // Index 0 underlines the N, the letter that follows & in the labels.
        DrawHotkeyUnderline("Name", 0, static_cast<int16_t>(x), static_cast<int16_t>(y));
    }
};

TEST_F(StaticTextTest, ConstructionPlacesTextAndCaption) {
    StaticText t(11, "&Name", 10, 40, 200, 30, "x", 1);
    EXPECT_EQ(t.style, kStaticTextKind);
    EXPECT_EQ(t.flags, kViewDisabled);
    EXPECT_EQ(t.labelX, 10);
    EXPECT_EQ(t.labelY, 40 - 20 - 1);
    // Three pixels inside the box even though centred is 1: the centred x is only worked out when
    // the text is drawn.
    EXPECT_EQ(t.textX, 13);
    EXPECT_EQ(t.textY, 40 + (30 - textheight("j")) / 2 - 2);
    EXPECT_EQ(t.centred, 1);
    EXPECT_STREQ(t.text, "x");

    const std::string longText(400, 'a');
    StaticText cut(11, "", 0, 0, 10, 10, longText.c_str(), 0);
    // One byte of the buffer is kept for the terminating NUL, so the long text is cut rather than
    // overrun.
    EXPECT_EQ(strlen(cut.text), static_cast<size_t>(kStaticTextSize - 1));
}

TEST_F(StaticTextTest, LinesAreDrawnRowByRowLeftAlignedOrEachCentred) {
    // Box (10, 40, 210, 60).
    const int x1 = 10, x2 = 210;
    const int textY = 40 + (20 - textheight("j")) / 2 - 2;
    auto centredX = [&](const char* line) { return x1 + (x2 - x1 - textwidth(line)) / 2; };
    // Of the values tried, only centred = 1 centres; 2 aligns left like 0. An empty text has no
    // lines, but a trailing newline adds an empty last one, whose centred x is 10 + 200 / 2 = 110,
    // and that is what textX keeps.
    const struct {
        const char* text;
        uint16_t centred;
        std::vector<const char*> lines;
        bool lineCentred;
    } cases[] = {
        {"", 1, {}, true},
        {"One", 0, {"One"}, false},
        {"One\nTwo lines here", 1, {"One", "Two lines here"}, true},
        {"One\nTwo lines here", 2, {"One", "Two lines here"}, false},
        {"Ends\n", 1, {"Ends", ""}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Clear();
        StaticText t(11, "&Name", 10, 40, 200, 20, c.text, c.centred);
        t.Draw();
        const std::vector<uint8_t> drawn = Screen();

        Clear();
        // The box is filled before the lines go in, as the fill would cover them.
        FillRect(Rect{10, 40, 210, 60}, WHITE);
        setcolor(BLACK);
        for (size_t i = 0; i < c.lines.size(); ++i) {
            outtextxy(c.lineCentred ? centredX(c.lines[i]) : x1 + 3,
                      textY + static_cast<int>(i) * 20, c.lines[i]);
        }
        Caption(10, 19);
        EXPECT_EQ(drawn, Screen());
        if (c.lineCentred && !c.lines.empty()) {
            EXPECT_EQ(t.textX, centredX(c.lines.back())) << "the last line's x is kept";
        }
    }
}

TEST_F(StaticTextTest, LinesRunPastTheBoxUnclipped) {
    StaticText t(11, "", 10, 40, 200, 20, "a\nb\nc", 0);
    t.Draw();
    const int textY = 40 + (20 - textheight("j")) / 2 - 2;
    int ink = 0;
    // Rows are 20 pixels apart, so the third starts at textY + 40, while the box is only 20 high.
    for (int y = textY + 40; y < textY + 60; ++y) {
        for (int x = 13; x < 13 + textwidth("c"); ++x) {
            ink += getpixel(x, y) == BLACK;
        }
    }
    EXPECT_GT(ink, 0) << "the third line lies 40 pixels below the first, outside the box";
}

TEST_F(StaticTextTest, EraseLeavesTheCaptionAboveTheBox) {
    StaticText t(11, "&Name", 10, 40, 200, 20, "Text", 1);
    // Drawn first, so that there is a caption for Erase to spare and text for it to remove.
    t.Draw();
    t.Erase();
    const std::vector<uint8_t> erased = Screen();

    Clear();
    Caption(10, 19);
    FillRect(Rect{10, 40, 210, 60}, WHITE);
    EXPECT_EQ(erased, Screen());
}

TEST_F(StaticTextTest, HiddenDrawsNothingAndValueStaysZero) {
    StaticText t(11, "&Name", 10, 40, 200, 20, "Text", 1);
    const std::vector<uint8_t> blank = Screen();
    t.flags |= kViewHidden;
    t.Draw();
    EXPECT_EQ(Screen(), blank);

    // The result is 0 for the value accepted and 1 for those refused; value stays 0 in each case.
    EXPECT_EQ(t.SetValue(0), 0);
    EXPECT_EQ(t.SetValue(1), 1);
    EXPECT_EQ(t.SetValue(-1), 1);
    EXPECT_EQ(t.value, 0);
    EXPECT_EQ(Screen(), blank);
}

}  // namespace
