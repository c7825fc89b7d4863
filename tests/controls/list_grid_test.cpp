#include "controls/list_grid.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "control_screen.h"
#include "events/key_codes.h"

namespace {

class ListGridTest : public ControlScreenTest {
  protected:
    ListGridTest() {
        for (int i = 0; i < 25; ++i) {
            std::snprintf(texts[i], sizeof texts[i], "Item %02d", i);
            items[i] = texts[i];
        }
    }

    // Values the grid reported with MSG_LIST_MOVED since the last call.
    std::vector<int16_t> Moves(const ListGrid& g) {
        std::vector<int16_t> out;
        for (const Message& m : Drain()) {
            EXPECT_EQ(m.code, MSG_LIST_MOVED);
            EXPECT_EQ(m.object, &g);
            out.push_back(g.value);
        }
        return out;
    }

    char texts[25][16];
    const char* items[25];
};

TEST_F(ListGridTest, UnusableSizesAreRaisedToOne) {
    const struct {
        int16_t h, rows, columns;
        int16_t wantRows, wantColumns, wantCellHeight;
    } cases[] = {
        {182, -1, -1, 9, 1, 20},  // one column of text rows
        {181, -1, -1, 8, 1, 22},  // a pixel short of the ninth
        {182, 0, 3, 1, 3, 180},  {182, 4, 0, 4, 1, 45},
        {10, -1, 5, 1, 1, 8},  // too low for one text row
        {2, 3, 3, 3, 3, 1},    // no pixel per cell
    };
    for (const auto& c : cases) {
        ListGrid g(1, "", 10, 30, 122, c.h, c.rows, c.columns, 25, items);
        EXPECT_EQ(g.rows, c.wantRows) << c.h << " " << c.rows << " " << c.columns;
        EXPECT_EQ(g.columns, c.wantColumns);
        EXPECT_EQ(g.cellHeight, c.wantCellHeight);
        EXPECT_EQ(g.cellWidth, 120 / c.wantColumns);
        EXPECT_EQ(g.firstCell, (Rect{11, 31, static_cast<int16_t>(11 + g.cellWidth),
                                     static_cast<int16_t>(31 + g.cellHeight)}));
        // A press anywhere must not divide by zero.
        Press(g, 12, 31);
    }
}

TEST_F(ListGridTest, FirstKeyOnANewGrid) {
    const struct {
        uint16_t key;
        int16_t value;
    } cases[] = {{KEY_DOWN, 0}, {KEY_HOME, 0}, {KEY_UP, 0},
                 {KEY_PGUP, 0}, {KEY_END, 24}, {KEY_PGDN, 8}};
    for (const auto& c : cases) {
        ListGrid g(1, "&Items", 10, 30, 122, 182, -1, -1, 25, items);
        EXPECT_EQ(g.value, -1);
        EXPECT_EQ(g.HandleKey(c.key), 1) << c.key;
        EXPECT_EQ(Moves(g), (std::vector<int16_t>{c.value})) << c.key;
    }
}

TEST_F(ListGridTest, OneColumnOfNineRowsScrollsByOne) {
    ListGrid g(1, "&Items", 10, 30, 122, 182, -1, -1, 25, items);
    g.Draw();
    g.SetValue(8);
    EXPECT_EQ(g.topItem, 0);
    g.HandleKey(KEY_DOWN);
    EXPECT_EQ(g.value, 9);
    EXPECT_EQ(g.topItem, 1);
    EXPECT_EQ(g.CellRect(9).y1, g.firstCell.y1 + 2 + 8 * 20) << "item 9 in the bottom row";
    g.HandleKey(KEY_UP);
    g.HandleKey(KEY_UP);
    EXPECT_EQ(g.value, 7);
    EXPECT_EQ(g.topItem, 1);

    g.SetValue(1);
    g.HandleKey(KEY_UP);
    EXPECT_EQ(g.value, 0);
    EXPECT_EQ(g.topItem, 0);
    Drain();
    g.HandleKey(KEY_UP);
    EXPECT_EQ(Moves(g), (std::vector<int16_t>{0})) << "reported again without moving";

    g.HandleKey(KEY_END);
    EXPECT_EQ(g.topItem, 16);
    g.HandleKey(KEY_DOWN);
    EXPECT_EQ(g.value, 24);
}

TEST_F(ListGridTest, ThreeColumnsOfFourRowsPageByAColumn) {
    ListGrid g(1, "", 10, 30, 182, 82, 4, 3, 12, items);
    EXPECT_EQ(g.cellWidth, 60);
    EXPECT_EQ(g.cellHeight, 20);
    const Rect c5 = g.CellRect(5);
    EXPECT_EQ(c5.x1 + 2, 10 + 5 + 60) << "item 5 in column 1";
    EXPECT_EQ(c5.y1 + 2, 30 + 5 + 20) << "and row 1";

    const struct {
        int16_t from;
        uint16_t key;
        int16_t to;
    } cases[] = {
        {5, KEY_RIGHT, 9},   {5, KEY_PGDN, 9}, {9, KEY_LEFT, 5}, {9, KEY_PGUP, 5},
        {10, KEY_RIGHT, 11}, {2, KEY_LEFT, 0}, {5, KEY_DOWN, 6}, {4, KEY_UP, 3},
    };
    for (const auto& c : cases) {
        g.SetValue(c.from);
        g.HandleKey(c.key);
        EXPECT_EQ(g.value, c.to) << c.from << " " << c.key;
        EXPECT_EQ(g.topItem, 0) << "all twelve fit on the page";
    }
    EXPECT_EQ(g.HandleKey(KEY_TAB), 0);
}

TEST_F(ListGridTest, HighlightFollowsTheCurrentItem) {
    ListGrid g(1, "", 10, 30, 182, 82, 4, 3, 12, items);
    g.Draw();
    g.SetValue(5);
    const Rect c5 = g.CellRect(5);
    EXPECT_EQ(getpixel(c5.x2 - 1, c5.y2 - 1), BLUE);
    EXPECT_GT(CountColour(c5, WHITE), 0) << "white text and frame";
    g.HandleKey(KEY_DOWN);
    EXPECT_EQ(getpixel(c5.x2 - 1, c5.y2 - 1), WHITE);
    EXPECT_GT(CountColour(c5, BLACK), 0) << "black text again";
    EXPECT_EQ(getpixel(g.CellRect(6).x2 - 1, g.CellRect(6).y2 - 1), BLUE);
}

// The first and the last item are current items like any other.
TEST_F(ListGridTest, TheFirstAndLastItemsAreHighlighted) {
    for (const int16_t v : {int16_t{0}, int16_t{1}, int16_t{10}, int16_t{11}}) {
        ListGrid g(1, "", 10, 30, 182, 82, 4, 3, 12, items);
        g.Draw();
        g.SetValue(v);
        const Rect c = g.CellRect(v);
        EXPECT_EQ(getpixel(c.x2 - 1, c.y2 - 1), BLUE) << v;
        EXPECT_EQ(CountColour(g.CellRect(v == 0 ? 1 : 0), BLUE), 0) << v;
    }
    Drain();
}

// After every move, scrolled or not, the grid shows what a fresh Draw of its
// page with the highlight shows on a screen of another colour.
TEST_F(ListGridTest, EveryMoveShowsThePageAsDrawWould) {
    ListGrid g(1, "", 10, 30, 122, 182, -1, -1, 25, items);
    g.Draw();
    const auto picture = [&g] {
        std::vector<int> p;
        for (int y = g.bounds.y1; y <= g.bounds.y2; ++y) {
            for (int x = g.bounds.x1; x <= g.bounds.x2; ++x) {
                p.push_back(getpixel(x, y));
            }
        }
        return p;
    };
    const struct {
        const char* what;
        uint16_t key;
        int16_t topItem;
    } steps[] = {
        {"first item", KEY_DOWN, 0},        {"within the page", KEY_DOWN, 0},
        {"a page down", KEY_PGDN, 2},       {"to the end", KEY_END, 16},
        {"up within the page", KEY_UP, 16}, {"a page up", KEY_PGUP, 14},
        {"to the start", KEY_HOME, 0},      {"last row and one", KEY_PGDN, 1},
    };
    for (const auto& step : steps) {
        g.HandleKey(step.key);
        EXPECT_EQ(g.topItem, step.topItem) << step.what;
        const std::vector<int> shown = picture();
        FillRect(g.bounds, CYAN);
        g.Draw();
        g.GainFocus();
        EXPECT_EQ(shown, picture()) << step.what;
    }
    Drain();
}

// The grid's black frame lies on its bounds; the current item's cell has a
// white dotted frame on its blue.
TEST_F(ListGridTest, FramesOfTheGridAndOfTheCurrentItem) {
    ListGrid g(1, "", 10, 30, 182, 82, 4, 3, 12, items);
    g.Draw();
    ExpectEdgesOf(g.bounds, BLACK);
    g.SetValue(5);
    const Rect c = g.CellRect(5);
    for (const Rect& edge : {Rect{c.x1, c.y1, c.x2, c.y1}, Rect{c.x1, c.y2, c.x2, c.y2},
                             Rect{c.x1, c.y1, c.x1, c.y2}, Rect{c.x2, c.y1, c.x2, c.y2}}) {
        EXPECT_GT(CountColour(edge, WHITE), 0);
        EXPECT_GT(CountColour(edge, BLUE), 0);
    }
    Drain();
}

// Every item of the page is drawn, the last one too; cells past the items
// stay empty.
TEST_F(ListGridTest, DrawShowsEveryItemOfThePage) {
    for (int16_t count : {int16_t{12}, int16_t{10}}) {
        ListGrid g(1, "", 10, 30, 182, 82, 4, 3, count, items);
        g.Draw();
        for (int16_t i = 0; i < 12; ++i) {
            EXPECT_EQ(CountColour(g.CellRect(i), BLACK) > 0, i < count) << count << ": " << i;
        }
    }
}

// A press on the first or the last item's cell selects it; one on the cell
// after the last does nothing.
TEST_F(ListGridTest, PressesReachTheFirstAndLastItems) {
    const struct {
        int16_t item;
        int16_t handled, value;
    } cases[] = {{0, 1, 0}, {10, 1, 10}, {11, 0, -1}};
    for (const auto& c : cases) {
        ListGrid g(1, "", 10, 30, 182, 82, 4, 3, 11, items);
        const Rect cell = g.CellRect(c.item);
        EXPECT_EQ(Press(g, cell.x1, cell.y1), c.handled) << c.item;
        EXPECT_EQ(g.value, c.value) << c.item;
        Drain();
    }
}

// Each item's text is written two pixels into its cell's text area, black
// on white, or white on blue with a white dotted frame when current.
TEST_F(ListGridTest, ItemTextsStandTwoPixelsIntoTheirCells) {
    ListGrid g(1, "", 10, 30, 182, 82, 4, 3, 12, items);
    g.Draw();
    g.SetValue(5);
    const auto cell = [](const Rect& c) {
        std::vector<int> p;
        for (int y = c.y1; y <= c.y2; ++y) {
            for (int x = c.x1; x <= c.x2; ++x) {
                p.push_back(getpixel(x, y));
            }
        }
        return p;
    };
    for (int16_t i : {int16_t{4}, int16_t{5}}) {
        const Rect c = g.CellRect(i);
        const std::vector<int> drawn = cell(c);
        FillRect(c, i == 5 ? BLUE : WHITE);
        setcolor(i == 5 ? WHITE : BLACK);
        outtextxy(c.x1 + 2, c.y1 + 2, items[i]);
        if (i == 5) {
            DottedFrame(c, WHITE);
        }
        EXPECT_EQ(drawn, cell(c)) << i;
    }
    Drain();
}

TEST_F(ListGridTest, PressesSelectThenChoose) {
    ListGrid g(1, "", 10, 30, 182, 86, 4, 3, 12, items);
    ASSERT_EQ(g.cellHeight, 21);
    EXPECT_EQ(Press(g, 80, 60), 1);
    EXPECT_EQ(Moves(g), (std::vector<int16_t>{5}));
    EXPECT_EQ(Press(g, 80, 60), 1);
    const auto chosen = Drain();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].code, MSG_LIST_CHOSEN);
    EXPECT_EQ(chosen[0].id, 1);
    EXPECT_EQ(g.value, 5);

    // The bottom margin gives row 4: the item after the column's last.
    EXPECT_EQ(Press(g, 15, g.bounds.y2), 1);
    EXPECT_EQ(g.value, 4);
    Drain();
    EXPECT_EQ(Press(g, 150, g.bounds.y2), 0) << "beyond the last item";
    EXPECT_EQ(g.value, 4);
    EXPECT_TRUE(Drain().empty());
}

TEST_F(ListGridTest, SpaceChoosesEvenWithNoCurrentItem) {
    ListGrid g(1, "", 10, 30, 182, 82, 4, 3, 12, items);
    EXPECT_EQ(g.HandleKey(KEY_SPACE), 1);
    const auto posted = Drain();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].code, MSG_LIST_CHOSEN);
    EXPECT_EQ(g.value, -1);
}

TEST_F(ListGridTest, AGridWithoutItemsAcceptsNoValue) {
    ListGrid g(1, "", 10, 30, 182, 82, 4, 3, 0, items);
    g.Draw();
    for (uint16_t key : {KEY_DOWN, KEY_HOME, KEY_END, KEY_UP}) {
        g.HandleKey(key);
    }
    EXPECT_EQ(Press(g, 15, 35), 0);
    EXPECT_EQ(g.value, -1);
    EXPECT_TRUE(Drain().empty());
}

// With no current item the focus is a dotted frame round the first shown
// cell, and losing the focus takes it away.
TEST_F(ListGridTest, FocusShowsEvenWithoutACurrentItem) {
    ListGrid g(7, "", 10, 30, 188, 86, 4, 3, 12, items);
    g.Draw();
    const Rect cell = g.CellRect(g.topItem);
    g.GainFocus();
    EXPECT_GT(CountColour(cell, DARKGRAY), 0);
    g.LoseFocus();
    EXPECT_EQ(CountColour(cell, DARKGRAY), 0);
    g.GainFocus();
    g.HandleKey(KEY_DOWN);
    EXPECT_EQ(g.value, 0);
    EXPECT_EQ(CountColour(cell, DARKGRAY), 0) << "the current item's highlight replaces it";
    EXPECT_GT(CountColour(cell, BLUE), 0);
    Drain();
}

}  // namespace
