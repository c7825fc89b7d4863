/*
 * Shows one page of rows x columns items from topItem on, with the current item in value, or -1
 * while there is none. Keys and presses are turned into an item index for SetValue, which checks
 * it, scrolls topItem if the item is off the page, moves the highlight and posts MSG_LIST_MOVED.
 * Draw paints the items without a highlight; DrawCurrent adds or removes it. The item count
 * follows maxValue, from which Layout derives it.
 */
#include "controls/list_grid.h"

#include <algorithm>

#include "events/key_codes.h"
#include "events/message_queue.h"
#include "gfx/draw.h"
#include "gfx/mouse_cursor.h"
#include "gfx/screen_regions.h"
#include "pc/graphics.h"

namespace {

int16_t AtLeastOne(int v) {
    return static_cast<int16_t>(std::max(v, 1));
}

}  // namespace

ListGrid::ListGrid(int16_t aId, const char* aLabel, int16_t x, int16_t y, int16_t w, int16_t h,
                   int16_t aRows, int16_t aColumns, int16_t count, const char* const* aItems)
    : Control(aId, aLabel, 0, kListGridKind, x, y, w, h, 0, static_cast<int16_t>(count - 1), -1),
      items(aItems),
      rows(aRows),
      columns(aColumns),
      itemCount(count) {
    labelX = x;
    labelY = static_cast<int16_t>(y - regions.titleBarHeight);
    if (aRows == -1 || aColumns == -1) {
        this->columns = 1;
        // A height of 102 and a title bar of 20 give 100 / 20 = 5 rows.
        this->rows = static_cast<int16_t>((h - 2) / regions.titleBarHeight);
    }
    // Every cell computation divides by these.
    this->rows = AtLeastOne(this->rows);
    this->columns = AtLeastOne(this->columns);
    // The division drops the remainder: w = 102 with 3 columns gives cells of 33 and leaves one
    // pixel over at the right.
    cellWidth = AtLeastOne((w - 2) / this->columns);
    cellHeight = AtLeastOne((h - 2) / this->rows);
    firstCell.Set(static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1),
                  static_cast<int16_t>(x + 1 + cellWidth),
                  static_cast<int16_t>(y + 1 + cellHeight));
    Layout();
}

Rect ListGrid::CellRect(int16_t i) const {
    // Items run down a column first: with 5 rows and topItem 10, item 17 has j = 7 and stands in
    // column 1, row 2, both counted from 0.
    const int j = i - topItem;
    Rect r = firstCell;
    r.Inflate(-2, -2);
    r.Offset(static_cast<int16_t>(j / rows * cellWidth),
             static_cast<int16_t>(j % rows * cellHeight));
    return r;
}

void ListGrid::DrawCurrent(bool highlighted) {
    // Also keeps items[value] from being read at -1.
    if (value < minValue || value > maxValue) {
        // No current item: the focus is a dotted frame round the first cell.
        DottedFrame(CellRect(topItem), highlighted ? DARKGRAY : WHITE);
        return;
    }
    const Rect c = CellRect(value);
    FillRect(c, highlighted ? BLUE : WHITE);
    {
        CursorHidden hidden;
        setcolor(highlighted ? WHITE : BLACK);
        outtextxy(c.x1 + 2, c.y1 + 2, items[value]);
    }
    DottedFrame(c, WHITE);
}

void ListGrid::GainFocus() {
    DrawCurrent(true);
}

void ListGrid::LoseFocus() {
    DrawCurrent(false);
}

void ListGrid::Draw() {
    if (flags & kViewHidden) {
        return;
    }
    Control::Draw();
    FillRect(bounds, WHITE);
    setcolor(BLACK);
    DrawFrame(bounds);
    // The last page may hold fewer items than cells.
    const int end = std::min(topItem + PageSize(), static_cast<int>(itemCount));
    for (int i = topItem; i < end; ++i) {
        const Rect c = CellRect(static_cast<int16_t>(i));
        CursorHidden hidden;
        outtextxy(c.x1 + 2, c.y1 + 2, items[i]);
    }
}

int16_t ListGrid::SetValue(int16_t v) {
    if (Control::SetValue(v)) {
        return 1;
    }
    const bool shown = (flags & kViewHidden) == 0;
    if (v < topItem) {
        topItem = v;
        Draw();
    } else if (v >= topItem + PageSize()) {
        // Scrolls just far enough to make v the last cell: with topItem 10 and a page of 15, item
        // 25 moves topItem to 11.
        topItem = static_cast<int16_t>(v - PageSize() + 1);
        Draw();
    } else if (shown) {
        // Must come before value changes, since DrawCurrent reads it to find the old cell. After a
        // scroll, Draw has already wiped the old highlight.
        LoseFocus();
    }
    value = v;
    if (shown) {
        GainFocus();
    }
    events.theQueue.Post(id, MSG_LIST_MOVED, this);
    return 1;
}

int16_t ListGrid::HandleKey(uint16_t key) {
    // With value -1, Up and Down both lead to item 0. In an empty list maxValue is -1, so SetValue
    // refuses whatever n comes out.
    int n;
    switch (key) {
        case KEY_SPACE:
            events.theQueue.Post(id, MSG_LIST_CHOSEN, this);
            return 1;
        case KEY_HOME:
            n = 0;
            break;
        case KEY_UP:
            n = std::max(value - 1, 0);
            break;
        case KEY_PGUP:
        case KEY_LEFT:
            // Moving by rows items goes one column to the left: with 5 rows, item 12 leads to 7.
            n = std::max(value - rows, 0);
            break;
        case KEY_DOWN:
            n = std::min(value + 1, static_cast<int>(maxValue));
            break;
        case KEY_PGDN:
        case KEY_RIGHT:
            n = std::min(value + rows, static_cast<int>(maxValue));
            break;
        case KEY_END:
            n = maxValue;
            break;
        default:
            return 0;
    }
    SetValue(static_cast<int16_t>(n));
    return 1;
}

int16_t ListGrid::HandleMessage(Message* message) {
    if (message->code != MSG_MOUSE_DOWN) {
        return Control::HandleMessage(message);
    }
    // Neither row nor column is limited to the grid: a press in the bottom
    // margin lands on the item after the column's last.
    const int column = (input.clickX - bounds.x1) / cellWidth;
    const int row = (input.clickY - bounds.y1) / cellHeight;
    const int i = topItem + column * rows + row;
    if (i == value) {
        events.theQueue.Post(id, MSG_LIST_CHOSEN, this);
        return 1;
    }
    if (i <= maxValue) {
        SetValue(static_cast<int16_t>(i));
        return 1;
    }
    // A press past the last item ends here and is reported as not handled.
    return Control::HandleMessage(message);
}

void ListGrid::Layout() {
    // Draw stops at itemCount, so a new maxValue takes effect here. In Repaint the closing
    // SetValue(value) scrolls back from the first page to the current item.
    itemCount = static_cast<int16_t>(maxValue + 1);
    topItem = 0;
}
