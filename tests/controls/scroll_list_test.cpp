/*
 * Checks the list made of a grid and a scroll bar, which keep each other in step through the
 * queue. Whichever half the user moves changes at once and posts a report; the list passes the new
 * value to the other half, whose own report then finds nothing to change, so the exchange ends
 * after two messages. Tests compare the halves before and after Pump to see this delay. Layout
 * derives the bar's range from the grid's item count.
 */
#include "controls/scroll_list.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "control_screen.h"
#include "controls/list_grid.h"
#include "controls/scroll_bar.h"
#include "events/key_codes.h"

namespace {

class ScrollListTest : public ControlScreenTest {
  protected:
    ScrollListTest() {
        for (int i = 0; i < 25; ++i) {
            std::snprintf(texts[i], sizeof texts[i], "Line %02d", i);
            // Points into texts, so both arrays live in the fixture and outlast the lists built in
            // the tests.
            items[i] = texts[i];
        }
    }

    char texts[25][16];
    const char* items[25];
};

TEST_F(ScrollListTest, ChildrenIdsAndPlaces) {
    ScrollList s(3, "&Lines", 10, 40, 150, 182, 25, items);
    // The ids are built from the list's own: 3 x 256 + 222 = 990 for the grid and 3 x 256 + 111 =
    // 879 for the bar. The owner's id can be read back from the upper byte as long as the product
    // fits in 16 bits.
    EXPECT_EQ(s.list->id, 990);
    EXPECT_EQ(s.scrollBar->id, 879);
    EXPECT_EQ(s.style, kControlGroupKind);
    EXPECT_EQ(s.labelX, 10);
    EXPECT_EQ(s.labelY, 19);
    EXPECT_EQ(s.firstChild, s.list);
    EXPECT_EQ(s.focusedChild, s.scrollBar);
    EXPECT_EQ(s.value, 0);
    EXPECT_EQ(s.list->bounds, (Rect{10, 40, 140, 222}));
    EXPECT_EQ(s.list->columns, 1);
    // The bar takes the right 20 of the 150 pixels, and the height of 182 holds nine whole rows.
    EXPECT_EQ(s.list->rows, 9);
    EXPECT_EQ(s.scrollBar->bounds, (Rect{140, 40, 160, 222}));
    EXPECT_EQ(s.scrollBar->horizontal, 0);

    ScrollList high(200, "", 10, 40, 150, 182, 25, items);
    EXPECT_EQ(high.list->id, static_cast<int16_t>(200 * 256 + 222)) << "the id's high byte is lost";
}

// The maximum is the last index, count - 1, but at least 1, so zero or one item still leaves the
// bar a range that is not empty. Layout must give the same answer when it runs again.
TEST_F(ScrollListTest, BarRangeFollowsTheItemCount) {
    const struct {
        int16_t count;
        int16_t max;
    } cases[] = {{25, 24}, {2, 1}, {1, 1}, {0, 1}};
    for (const auto& c : cases) {
        ScrollList s(3, "", 10, 40, 150, 182, c.count, items);
        EXPECT_EQ(s.scrollBar->minValue, 0) << c.count;
        EXPECT_EQ(s.scrollBar->maxValue, c.max) << c.count;
        s.Layout();
        EXPECT_EQ(s.scrollBar->maxValue, c.max) << c.count;
        EXPECT_EQ(s.scrollBar->value, 0) << c.count;
    }
}

TEST_F(ScrollListTest, FirstDrawMakesItemZeroCurrentThroughTheQueue) {
    ScrollList s(3, "", 10, 40, 150, 182, 25, items);
    s.Draw();
    // -1 means that no item is current yet; item 0 becomes current when the bar's first report is
    // delivered.
    EXPECT_EQ(s.list->value, -1);
    EXPECT_EQ(Pump(s), 2) << "the bar's report, then the grid's, which changes nothing";
    EXPECT_EQ(s.list->value, 0);
    EXPECT_EQ(s.scrollBar->value, 0);
}

TEST_F(ScrollListTest, GridKeysMoveTheThumbOneMessageLater) {
    ScrollList s(3, "", 10, 40, 150, 182, 25, items);
    s.Draw();
    Pump(s);
    EXPECT_EQ(s.HandleKey(KEY_DOWN), 1);
    EXPECT_EQ(s.list->value, 1);
    EXPECT_EQ(s.scrollBar->value, 0);
    EXPECT_EQ(Pump(s), 2);
    EXPECT_EQ(s.scrollBar->value, 1);
    EXPECT_EQ(s.list->value, 1);

    s.HandleKey(KEY_END);
    Pump(s);
    EXPECT_EQ(s.scrollBar->value, 24);
    EXPECT_EQ(s.scrollBar->thumb.y2, s.scrollBar->track.y2);
    // Item 24 sits on the last of nine rows, so the page starts at 24 - 9 + 1 = 16.
    EXPECT_EQ(s.list->topItem, 16);
}

TEST_F(ScrollListTest, BarPressesMoveTheCurrentItemOneMessageLater) {
    ScrollList s(3, "", 10, 40, 150, 182, 25, items);
    s.Draw();
    Pump(s);
    const Rect down = s.scrollBar->incButton;
    EXPECT_EQ(Press(s, down.x1 + 5, down.y1 + 5), 1) << "the bar holds the inner focus";
    EXPECT_EQ(s.scrollBar->value, 1);
    EXPECT_EQ(s.list->value, 0);
    EXPECT_EQ(Pump(s), 2);
    EXPECT_EQ(s.list->value, 1);

    // This press takes the inner focus from the bar and leaves the current item alone, so picking
    // an item takes a second press.
    EXPECT_EQ(Press(s, 20, 50), 1);
    EXPECT_EQ(s.focusedChild, s.list) << "the first press on the grid only focuses it";
    Drain();
    // 45 pixels below the grid's top, with rows about 20 high, is the third row, item 2.
    EXPECT_EQ(Press(s, 20, 85), 1);
    EXPECT_EQ(s.list->value, 2);
    Pump(s);
    EXPECT_EQ(s.scrollBar->value, 2);
}

TEST_F(ScrollListTest, EveryKeyGoesToTheGrid) {
    ScrollList s(3, "", 10, 40, 150, 182, 25, items);
    EXPECT_EQ(s.HandleKey(KEY_TAB), 0) << "left to the containing group";
    // Nothing was drawn or pumped, so the grid still has no current item and down leads to item 0,
    // not 1. The bar has the inner focus throughout, yet the key reaches the grid.
    EXPECT_EQ(s.HandleKey(KEY_DOWN), 1);
    EXPECT_EQ(s.list->value, 0);
    EXPECT_EQ(s.focusedChild, s.scrollBar) << "keys never move the inner focus";
}

// Focus shows on both halves and goes from both: the current item's
// highlight and the thumb's mark.
TEST_F(ScrollListTest, FocusShowsOnTheGridAndTheBar) {
    ScrollList s(3, "", 10, 40, 150, 182, 25, items);
    s.Draw();
    Pump(s);
    // Both places are read once: losing and gaining focus moves neither the current item nor the
    // thumb, so the same pixels can be counted before and after.
    const Rect cell = s.list->CellRect(0);
    const Rect mark = s.scrollBar->FocusMark();
    s.LoseFocus();
    EXPECT_EQ(CountColour(cell, BLUE), 0);
    EXPECT_EQ(CountColour(mark, DARKGRAY), 0);
    s.GainFocus();
    EXPECT_GT(CountColour(cell, BLUE), 0);
    EXPECT_GT(CountColour(mark, DARKGRAY), 0);
    Drain();
}

// Laying out again after the items changed shows the new list from its
// first page.
TEST_F(ScrollListTest, LayoutAfterTheItemsChangedStartsAtTheTop) {
    ScrollList s(3, "", 10, 40, 150, 182, 25, items);
    s.Draw();
    Pump(s);
    s.HandleKey(KEY_END);
    Pump(s);
    ASSERT_EQ(s.list->topItem, 16);
    // The highest index, so 4 stands for five items. The old first row, 16, no longer exists, and
    // Layout has to bring the page back to 0 as well as shorten the bar's range.
    s.list->maxValue = 4;
    s.Layout();
    EXPECT_EQ(s.list->topItem, 0);
    EXPECT_EQ(s.list->itemCount, 5);
    EXPECT_EQ(s.scrollBar->maxValue, 4);
}

}  // namespace
