/*
 * Stores a bounded copy of the text and splits it into lines afresh on each draw, so a caller may
 * change text and call Draw again.
 */
#include "controls/static_text.h"

#include <cstdio>
#include <cstring>

#include "gfx/draw.h"
#include "gfx/mouse_cursor.h"
#include "gfx/screen_regions.h"
#include "pc/graphics.h"

StaticText::StaticText(int16_t aId, const char* aLabel, int16_t x, int16_t y, int16_t w, int16_t h,
                       const char* aText, uint16_t aCentred)
    : Control(aId, aLabel, kViewDisabled, kStaticTextKind, x, y, w, h, 0, 0, 0),
      textX(static_cast<int16_t>(x + 3)),
      // The first line sits centred as if it were the only one.
      textY(static_cast<int16_t>(y + (h - textheight("j")) / 2 - 2)),
      centred(aCentred) {
    labelX = x;
    labelY = static_cast<int16_t>(y - regions.titleBarHeight - 1);
    snprintf(this->text, sizeof this->text, "%s", aText);
}

void StaticText::Draw() {
    if (flags & kViewHidden) {
        return;
    }
    FillRect(bounds, WHITE);
    setcolor(BLACK);
    const char* start = text;
    for (int i = 0;; ++i) {
        // The length leaves out the newline and is 0 for an empty line, which still takes up a
        // line's height.
        size_t length = strcspn(start, "\n");
        char line[kStaticTextSize];
        snprintf(line, sizeof line, "%.*s", static_cast<int>(length), start);
        if (centred == 1) {
            textX = static_cast<int16_t>(bounds.x1 + (bounds.x2 - bounds.x1 - textwidth(line)) / 2);
        }
        {
            CursorHidden hidden;
            outtextxy(textX, textY + i * regions.titleBarHeight, line);
        }
        if (start[length] == '\0') {
            break;
        }
        start += length + 1;
    }
    Control::Draw();
}
