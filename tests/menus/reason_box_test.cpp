/*
 * Checks how a reason text is broken into lines and how the box makes room for them. Wrap is tried
 * on its own against a measured width; two boxes, one with a short text and one with a long text,
 * are then compared, so that the growth is expressed through the number of lines instead of fixed
 * positions.
 */
#include "menus/reason_box.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "fresh_toolkit.h"
#include "gfx/program_screen.h"
#include "gfx/screen_regions.h"
#include "host/test_machine.h"
#include "pc/graphics.h"

namespace {

class ReasonBoxTest : public FreshToolkit {
  protected:
    // Being a member, it is constructed before SetUp and destroyed after TearDown, so it covers
    // the whole life of the screen.
    pc::TestMachine machine;

    void SetUp() override {
        StartProgramScreen();
        // Set before a box is built, as the expected bounds follow from this 629 x 389 area.
        regions.desktopViewport = ViewportRec{5, 45, 634, 434, 1};
    }
    void TearDown() override { closegraph(); }
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST_F(ReasonBoxTest, WrapsAtBlanksKeepingEveryWordWhole) {
    // Measured in the current font, so the first line of the long cases fits with no pixel to
    // spare.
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
    EXPECT_EQ(joined, word);
    // One more letter would pass the limit, which shows that the word is not cut sooner than
    // needed.
    EXPECT_GT(textwidth((lines[0] + "m").c_str()), width) << "the first line is full";
}

TEST_F(ReasonBoxTest, GrowsByTheLinesBeyondTwoAndKeepsTheButtonsBelowThem) {
    const std::string two = "Cannot open a.stl:\nno faces";
    // This text has no newline of its own, so the line count below comes from wrapping alone.
    std::string five = "Cannot open notes.stl:";
    for (int i = 0; i < 20; ++i) {
        five += " reason";
    }
    ReasonBox small("Message", two.c_str(), kMessageBoxSingleButton);
    EXPECT_EQ(small.bounds, (Rect{134, 114, 494, 274})) << "as a message box";
    ReasonBox grown("Message", five.c_str(), kMessageBoxSingleButton);
    const int lines = static_cast<int>(Lines(grown.messageLine->text).size());
    // Guards the checks below: with two lines or fewer there would be no growth to measure.
    ASSERT_GE(lines, 4);
    const int extra = (lines - 2) * regions.titleBarHeight;
    EXPECT_EQ(grown.bounds.y2 - grown.bounds.y1, 160 + extra);
    EXPECT_EQ((grown.bounds.y1 + grown.bounds.y2) / 2, (114 + 274) / 2) << "still centred";
    // The button moves down by the full growth, while the first line keeps its place, so the added
    // room lies between them.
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
