/*
 * Joins a grid and a bar into one control by passing the current item back and forth as messages.
 * Keys reach the grid only, so the bar learns of a key move from the grid's MSG_LIST_MOVED in
 * HandleMessage, and a move of the thumb takes the opposite way. Layout bypasses the messages and
 * copies the grid's range and value straight into the bar.
 */
#include "controls/scroll_list.h"

#include <algorithm>

#include "controls/list_grid.h"
#include "controls/scroll_bar.h"
#include "events/message_queue.h"
#include "gfx/screen_regions.h"

namespace {

// The children's ids are the list's id in the high byte with these below.
constexpr int kListIdLow = 222;
constexpr int kBarIdLow = 111;

// List id 24 gives 24 * 256 + 222 = 6366 for the grid and 6255 for the bar. List ids above 127
// leave the int16_t range.
int16_t ChildId(int16_t id, int low) {
    return static_cast<int16_t>(id * 256 + low);
}

}  // namespace

ScrollList::ScrollList(int16_t aId, const char* aLabel, int16_t x, int16_t y, int16_t w, int16_t h,
                       int16_t count, const char* const* items)
    : ControlGroup(aId, aLabel, x, y, w, h) {
    const int16_t t = regions.titleBarHeight;
    labelX = x;
    labelY = static_cast<int16_t>(y - t - 1);
    list = new ListGrid(ChildId(aId, kListIdLow), "", x, y, static_cast<int16_t>(w - t), h, -1, -1,
                        count, items);
    // Item indices run from 0 to count - 1, so 25 items give a maximum of 24. With one item or
    // none the maximum is 1, which keeps the range from being empty.
    scrollBar = new ScrollBar(ChildId(aId, kBarIdLow), "", static_cast<int16_t>(x + w - t), y, t, h,
                              0, static_cast<int16_t>(count > 1 ? count - 1 : 1), 0);
    AddChild(list);
    AddChild(scrollBar);
}

void ScrollList::GainFocus() {
    list->GainFocus();
    scrollBar->GainFocus();
}

void ScrollList::LoseFocus() {
    list->LoseFocus();
    scrollBar->LoseFocus();
}

int16_t ScrollList::HandleKey(uint16_t key) {
    return list->HandleKey(key);
}

int16_t ScrollList::HandleMessage(Message* message) {
    // Each half is set only when it differs, so one change crosses the queue
    // once in each direction and then stops.
    if (message->code == MSG_LIST_MOVED && message->object == list) {
        if (scrollBar->value != list->value) {
            scrollBar->SetValue(list->value);
        }
        return 1;
    }
    if (message->code == MSG_SCROLL_MOVED && message->object == scrollBar) {
        if (list->value != scrollBar->value) {
            list->SetValue(scrollBar->value);
        }
        return 1;
    }
    return ControlGroup::HandleMessage(message);
}

// The bar's fields must be set before its own Layout call. A grid without a current item has a
// negative value, which the bar shows as 0.
void ScrollList::Layout() {
    scrollBar->maxValue = std::max(list->maxValue, static_cast<int16_t>(1));
    scrollBar->value = std::max(list->value, static_cast<int16_t>(0));
    list->Layout();
    scrollBar->Layout();
}
