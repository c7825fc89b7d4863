// Text: the metrics of the small stroked font and the default font, drawing
// at the current position, clipping and the font file.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics_test_helpers.h"

namespace graphics_test {
namespace {

class TextTest : public GraphicsTest {
  protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        setusercharsize(10, 10, 10, 10);
        settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    }
};

std::string Printable() {
    std::string s;
    for (char c = 32; c < 127; ++c) {
        s += c;
    }
    return s;
}

TEST_F(TextTest, SmallFontFitsTheTwentyPixelRows) {
    const int h = textheight("U");
    EXPECT_GE(h, 8);
    EXPECT_LE(h, 10);
    EXPECT_EQ(textheight("j"), h);

    int usual = 0, letters = 0;
    for (char c : Printable()) {
        const char s[2] = {c, 0};
        EXPECT_GT(textwidth(s), 0) << c;
        if (std::isalnum(static_cast<unsigned char>(c))) {
            ++letters;
            usual += textwidth(s) >= 5 && textwidth(s) <= 8;
        }
    }
    EXPECT_GE(usual * 3, letters * 2);
    EXPECT_EQ(textwidth("AB"), textwidth("A") + textwidth("B"));
    EXPECT_EQ(textwidth(""), 0);
}

// Capitals sit between the point and the hotkey underline two rows below
// their height; descenders stay inside an edit field's highlight bar.
TEST_F(TextTest, GlyphsStayInsideTheirCell) {
    const int h = textheight("U");
    for (char c : Printable()) {
        const char s[2] = {c, 0};
        cleardevice();
        setcolor(WHITE);
        outtextxy(100, 100, s);
        if (c == ' ') {
            EXPECT_EQ(CountOf(WHITE), 0);
            continue;
        }
        const Box b = BoundsOf(WHITE);
        EXPECT_GE(b.y1, 100) << c;
        EXPECT_LE(b.y2, 100 + h + 4) << c;
        EXPECT_GE(b.x1, 100) << c;
        EXPECT_LE(b.x2, 100 + textwidth(s)) << c;
        if (std::isupper(static_cast<unsigned char>(c)) && c != 'Q') {  // Q has a tail
            EXPECT_EQ(b.y1, 102) << c;
            EXPECT_EQ(b.y2, 100 + h + 1) << c;
        }
    }
}

// An edit field's caret stands in the last column of a character's advance
// and the field fits its characters by the width of "M".
TEST_F(TextTest, EveryGlyphLeavesItsLastColumnBlankAndNoneIsWiderThanM) {
    const int widest = textwidth("M");
    std::vector<std::string> shapes;
    for (char c : Printable()) {
        const char s[2] = {c, 0};
        EXPECT_LE(textwidth(s), widest) << c;
        cleardevice();
        setcolor(WHITE);
        outtextxy(100, 100, s);
        if (c == ' ') {
            continue;
        }
        const Box b = BoundsOf(WHITE);
        EXPECT_GE(b.x1, 100) << c;
        EXPECT_LE(b.x2, 100 + textwidth(s) - 2) << c;
        shapes.push_back(Dump(100, 90, 100 + widest, 115) + std::to_string(textwidth(s)));
    }
    // Fitting kept every glyph distinct, but for two pairs the face itself
    // draws alike.
    const std::string p = Printable();
    for (size_t i = 0; i < shapes.size(); ++i) {
        for (size_t j = i + 1; j < shapes.size(); ++j) {
            const std::string pair = {p[i + 1], p[j + 1]};
            if (pair != "'`" && pair != "Il") {
                EXPECT_NE(shapes[i], shapes[j]) << pair;
            }
        }
    }
}

TEST_F(TextTest, OuttextMovesTheCurrentPositionAndOuttextxyDoesNot) {
    setviewport(50, 60, 400, 300, 1);
    moveto(10, 20);
    outtext("Move");
    EXPECT_EQ(getx(), 10 + textwidth("Move"));
    EXPECT_EQ(gety(), 20);
    outtextxy(0, 0, "Stay");
    EXPECT_EQ(getx(), 10 + textwidth("Move"));
    // Drawn relative to the viewport, in the current colour.
    const Box b = BoundsOf(WHITE);
    EXPECT_GE(b.x1, 50);
    EXPECT_LE(b.x1, 52);
    EXPECT_EQ(b.y1, 62);
}

TEST_F(TextTest, TextIsDrawnInTheCurrentColourWithOnePixelStrokes) {
    setcolor(RED);
    setlinestyle(DASHED_LINE, 1, THICK_WIDTH);
    setwritemode(XOR_PUT);
    outtextxy(10, 10, "I");
    const Box b = BoundsOf(RED);
    EXPECT_EQ(b.x1, b.x2);
    EXPECT_EQ(b.y2 - b.y1 + 1, textheight("I"));
    EXPECT_EQ(CountOf(RED), textheight("I"));
}

// At a user size of m / 16 the capitals are m / 2 pixels high before the
// rounding, plus the baseline's row: halves go up, as everywhere.
TEST_F(TextTest, UserSizedHeightsRoundHalvesUp) {
    settextstyle(SMALL_FONT, HORIZ_DIR, USER_CHAR_SIZE);
    const struct { int mult, height; } sizes[] = {{1, 2}, {5, 4}, {7, 5}, {16, 9}, {32, 17}};
    for (const auto& s : sizes) {
        setusercharsize(1, 1, s.mult, 16);
        EXPECT_EQ(textheight("H"), s.height) << s.mult << " / 16";
    }
}

TEST_F(TextTest, DefaultFontIsEightByEight) {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    EXPECT_EQ(textheight("A"), 8);
    EXPECT_EQ(textwidth("Abc"), 24);
    setcolor(WHITE);
    outtextxy(0, 0, "l");
    const Box b = BoundsOf(WHITE);
    EXPECT_GE(b.x1, 0);
    EXPECT_LE(b.x2, 7);
    EXPECT_LE(b.y2, 7);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    EXPECT_EQ(textwidth("Abc"), 48);
    EXPECT_EQ(textheight("A"), 16);
}

TEST_F(TextTest, UnknownFontFallsBackToTheDefaultFont) {
    settextstyle(4, HORIZ_DIR, 1);
    EXPECT_EQ(graphresult(), grFontNotFound);
    EXPECT_EQ(textheight("A"), 8);
}

class FontFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() / ("orb3d_font_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        closegraph();
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    static void Write(const std::string& bytes) {
        FILE* f = std::fopen("SMALL.STF", "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    static int WidthOfA() {
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        setusercharsize(10, 10, 10, 10);
        settextstyle(SMALL_FONT, HORIZ_DIR, 6);
        return textwidth("A");
    }

    std::filesystem::path dir_, old_;
};

TEST_F(FontFileTest, FontFileInTheCurrentDirectoryReplacesTheBuiltInFont) {
    const int builtIn = WidthOfA();
    // 'A' alone, 42 units wide (twice the capital height): 16 pixels.
    const char font[] = {'S', 'T', 'F', '1', 'A', 1, -20, -12, 9, 16, -21, 21, 2, 0, -21, 9, 21, 9};
    Write(std::string(font, sizeof font));
    EXPECT_EQ(WidthOfA(), 16);
    EXPECT_NE(builtIn, 16);
    EXPECT_EQ(textwidth("B"), 0);
}

TEST_F(FontFileTest, BrokenFontFileLeavesTheBuiltInFont) {
    const int builtIn = WidthOfA();
    const char truncated[] = {'S', 'T', 'F', '1', 'A', 1, -20, -12, 9, 16, -21, 21, 9, 0, 1};
    for (const std::string& bytes :
         {std::string("junk"), std::string(truncated, sizeof truncated)}) {
        Write(bytes);
        EXPECT_EQ(WidthOfA(), builtIn);
        EXPECT_EQ(graphresult(), grOk);
    }
}

TEST_F(FontFileTest, FontNameThatIsNoRegularFileIsIgnoredWithoutWaiting) {
    const int builtIn = WidthOfA();
    // A FIFO with no writer would keep a plain open waiting for ever.
    ASSERT_EQ(mkfifo("SMALL.STF", 0600), 0);
    EXPECT_EQ(WidthOfA(), builtIn);
    std::filesystem::remove("SMALL.STF");
    std::filesystem::create_directory("SMALL.STF");
    EXPECT_EQ(WidthOfA(), builtIn);
    EXPECT_EQ(graphresult(), grOk);
}

}  // namespace
}  // namespace graphics_test
