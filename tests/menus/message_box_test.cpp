/*
 * Checks the geometry, captions, beeps and text handling of message boxes, and the wrapping and
 * growth of reason boxes. The boxes are built on a started screen with a fixed desktop size, and
 * their public parts are then compared with exact rectangles or with each other. ReasonBox::Wrap
 * is tried alone first; the box tests then count the lines in the stored text and derive the
 * expected sizes from that count.
 */
#include "menus/message_box.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "events/message_queue.h"
#include "fresh_toolkit.h"
#include "gfx/program_screen.h"
#include "gfx/screen_regions.h"
#include "host/test_machine.h"
#include "menus/reason_box.h"
#include "pc/graphics.h"
#include "windows/window.h"

namespace {

class MessageBoxTest : public FreshToolkit {
  protected:
    // A member, so it exists before SetUp starts the screen and lasts until after TearDown has
    // closed it.
    pc::TestMachine machine;

    void SetUp() override {
        StartProgramScreen();
        // Boxes centre themselves on this rectangle, so it must be set before one is built.
        regions.desktopViewport = ViewportRec{5, 45, 634, 434, 1};
    }
    void TearDown() override { closegraph(); }
};

TEST_F(MessageBoxTest, CentredOnTheDesktopWithTheTextAboveTheButtons) {
    MessageBox box("HELP", "NEW VERSION OF ORB 3D SYSTEM", 0);
    // The desktop is 629 x 389.
    EXPECT_EQ(box.bounds, (Rect{134, 114, 494, 274}));
    // The id passes through a signed 16-bit value, so it is sign-extended to -21846 and does not
    // equal 0xAAAA.
    EXPECT_EQ(box.id, static_cast<int32_t>(static_cast<int16_t>(0xAAAA)));
    EXPECT_STREQ(box.label, "HELP");

    StaticText* line = box.messageLine;
    EXPECT_EQ(line->id, kMessageLineId);
    EXPECT_EQ(line->bounds, (Rect{3, 20, 357, 40}));
    EXPECT_EQ(line->centred, 1);
    EXPECT_STREQ(line->text, "NEW VERSION OF ORB 3D SYSTEM");
    EXPECT_STREQ(line->label, "");
    EXPECT_EQ(box.client->focusedChild, box.okButton) << "the disabled text takes no focus";
    EXPECT_EQ(box.client->childCount, 3);
}

TEST_F(MessageBoxTest, FlagsChooseCaptionButtonsAndBeeps) {
    // Both layouts keep the OK button 157 pixels wide; only its position changes.
    const Rect pair{10, 74, 167, 104};
    const Rect single{100, 74, 257, 104};
    const struct {
        uint16_t flags;
        const char* okCaption;
        Rect ok;
        uint8_t cancelFlags;
        const char* beeps;
    } cases[] = {
        {0, "OK", pair, 0, ""},
        {kMessageBoxSingleButton, "OK", single, kViewDisabled | kViewHidden, ""},
        {kMessageBoxRetry, "RETRY", pair, 0, ""},
        {kMessageBoxRetry | kMessageBoxSingleButton, "RETRY", pair, 0, ""},
        {kMessageBoxTwoBeeps, "OK", pair, 0, "\a\a\n"},
        {kMessageBoxOneBeep, "OK", pair, 0, "\a\n"},
        {kMessageBoxTwoBeeps | kMessageBoxOneBeep | kMessageBoxSingleButton, "OK", single,
         kViewDisabled | kViewHidden, "\a\a\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        // Capturing starts before the box is built, because the beeps come from its construction.
        testing::internal::CaptureStdout();
        MessageBox box("Message", "Text", c.flags);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.beeps);

        PushButton* ok = box.okButton;
        EXPECT_STREQ(ok->label, c.okCaption);
        EXPECT_EQ(ok->hotkeyIndex, 0) << "the first letter stays the hotkey";
        EXPECT_EQ(ok->bounds, c.ok);
        EXPECT_EQ(ok->labelX,
                  ok->bounds.x1 + (ok->bounds.x2 - ok->bounds.x1 - textwidth(c.okCaption)) / 2)
            << "caption centred again";
        EXPECT_EQ(box.cancelButton->flags, c.cancelFlags);
        EXPECT_STREQ(box.cancelButton->label, "Cancel");
    }
}

TEST_F(MessageBoxTest, LongTextIsCentredOnItsOwnWidthAndCut) {
    const std::string wide(80, 'W');
    MessageBox box("Message", wide.c_str(), kMessageBoxSingleButton);
    box.Open();
    ASSERT_GT(textwidth(wide.c_str()), 354);
    // Centring splits the excess between both sides: a text 400 pixels wide on the 354 pixel line
    // would begin 23 pixels to its left.
    EXPECT_LT(box.messageLine->textX, box.messageLine->bounds.x1) << "begins left of the box";

    const std::string tooLong(300, 'a');
    MessageBox cut("Message", tooLong.c_str(), 0);
    // 300 characters go in and the first 254 are kept.
    EXPECT_EQ(std::string(cut.messageLine->text), std::string(254, 'a'));
}

// Splits at newlines and drops them; a newline at the very end adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST_F(MessageBoxTest, AReasonBoxWrapsAtBlanksKeepingEveryWordWhole) {
    // The limit is the exact width of the expected first line, so a line that just fits must not
    // be broken early.
    const int width = textwidth("Failed to determine STL storage");
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"Failed to determine STL storage representation",
         {"Failed to determine STL storage", "representation"}},
        {"Cannot open a.stl:\nFailed to determine STL storage representation",
         {"Cannot open a.stl:", "Failed to determine STL storage", "representation"}},
        {"short", {"short"}},
        {"  blanks   between  words ", {"blanks   between  words"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<std::string> lines = Lines(ReasonBox::Wrap(c.text, width));
        EXPECT_EQ(lines, c.lines);
        for (const std::string& line : lines) {
            EXPECT_LE(textwidth(line.c_str()), width) << line;
        }
    }
    // A word wider than a line fills whole lines and goes on in the next.
    const std::string word(120, 'm');
    const std::vector<std::string> lines = Lines(ReasonBox::Wrap(word.c_str(), width));
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(textwidth(line.c_str()), width);
        joined += line;
    }
    // Joining the pieces must give back the word, with no letter lost and no hyphen added.
    EXPECT_EQ(joined, word);
    EXPECT_GT(textwidth((lines[0] + "m").c_str()), width) << "the first line is full";
}

TEST_F(MessageBoxTest, AReasonBoxGrowsByTheLinesBeyondTwoAndKeepsTheButtonsBelowThem) {
    const std::string two = "Cannot open a.stl:\nno faces";
    std::string five = "Cannot open notes.stl:";
    for (int i = 0; i < 20; ++i) {
        five += " reason";
    }
    ReasonBox small("Message", two.c_str(), kMessageBoxSingleButton);
    EXPECT_EQ(small.bounds, (Rect{134, 114, 494, 274})) << "as a message box";
    ReasonBox grown("Message", five.c_str(), kMessageBoxSingleButton);
    // The count comes from the box's own text, which holds the wrapped lines separated by
    // newlines.
    const int lines = static_cast<int>(Lines(grown.messageLine->text).size());
    ASSERT_GE(lines, 4);
    // Two lines fit the ordinary box, so five lines would add three title bar heights.
    const int extra = (lines - 2) * regions.titleBarHeight;
    EXPECT_EQ(grown.bounds.y2 - grown.bounds.y1, 160 + extra);
    // The growth is shared between top and bottom: 60 more pixels would give 84 to 304, whose
    // middle is still 194.
    EXPECT_EQ((grown.bounds.y1 + grown.bounds.y2) / 2, (114 + 274) / 2) << "still centred";
    EXPECT_EQ(grown.okButton->bounds.y1 - small.okButton->bounds.y1, extra);
    EXPECT_EQ(grown.messageLine->textY, small.messageLine->textY) << "the first line in place";
    EXPECT_LE(grown.messageLine->textY + lines * regions.titleBarHeight,
              grown.okButton->bounds.y1 + regions.titleBarHeight)
        << "the last line above OK";
    EXPECT_EQ(grown.messageLine->bounds.y2 - grown.messageLine->bounds.y1,
              lines * regions.titleBarHeight)
        << "a white box under every line";
}

}  // namespace
