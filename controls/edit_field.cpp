/*
 * Edits one line of text through a scrolled window. text holds the whole line, firstVisible and
 * visibleChars pick the part that CutVisible copies to visibleText, and caretX is measured from
 * that copy, so a change to text or firstVisible needs CutVisible before the next drawing. An
 * editing key changes the text or the caret, goes through MoveCaret, calls Draw if the picture
 * changed, and ends in CommonEnd, which shows the caret again. GainFocus and LoseFocus switch the
 * selection bar and the machine's wish for text.
 */
#include "controls/edit_field.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "controls/blink_state.h"
#include "events/key_codes.h"
#include "events/menu_state.h"
#include "gfx/draw.h"
#include "gfx/mouse_cursor.h"
#include "gfx/screen_regions.h"
#include "pc/dos.h"
#include "pc/graphics.h"
#include "pc/machine.h"

namespace {

// The text on a bar of its own height: selected (all of it) with the focus,
// plain without.
void PaintText(int x, int y, const char* text, int fill, int colour) {
    CursorHidden hidden;
    setfillstyle(SOLID_FILL, fill);
    bar(x, y + 1, x + textwidth(text), y + textheight(text) + 4);
    setcolor(colour);
    outtextxy(x, y, text);
}

}  // namespace

EditField::EditField(int16_t aId, const char* aLabel, int16_t x, int16_t y, int16_t w, int16_t h,
                     const char* initial, uint16_t size)
    : Control(aId, aLabel, 0, kEditFieldKind, x, y, w, h, 0, 0, 0),
      textX(static_cast<int16_t>(x + 9)),
      textY(static_cast<int16_t>(y + (h - textheight("j")) / 2 - 2)) {
    labelX = x;
    labelY = static_cast<int16_t>(y - regions.titleBarHeight - 1);
    snprintf(text, sizeof text, "%s", initial);
    const int length = Length();
    // A text of 5 characters gives capacity 6 for size 4, and 20 for size 20.
    capacity = static_cast<uint16_t>(
        std::min<int>(length + 1 < size ? size : length + 1, kMaxEditCapacity));
    const int m = textwidth("M");
    // Counted in widths of "M": w = 106 and an M of 8 pixels give 100 / 8 = 12 characters.
    visibleChars = static_cast<int16_t>(m > 0 ? (w - 6) / m : 0);
    // Last, because Layout reads capacity and visibleChars to place the window and the caret.
    Layout();
}

int16_t EditField::Length() const {
    return static_cast<int16_t>(strlen(text));
}

void EditField::CutVisible() {
    visibleText[0] = '\0';
    // firstVisible may equal the length, which gives an empty string; beyond that the copy would
    // start past the terminator.
    if (firstVisible >= 0 && firstVisible <= Length() && visibleChars > 0) {
        snprintf(visibleText, sizeof visibleText, "%.*s", static_cast<int>(visibleChars),
                 text + firstVisible);
    }
}

void EditField::Layout() {
    const int16_t length = Length();
    capacity =
        static_cast<uint16_t>(std::min<int>(std::max<int>(capacity, length), kMaxEditCapacity));
    caret = static_cast<int16_t>(length - 1);
    // With 30 characters and room for 12, firstVisible becomes 18 and the caret index 29.
    const int16_t shown = std::clamp<int16_t>(visibleChars, 0, length);
    firstVisible = static_cast<int16_t>(length - shown);
    CutVisible();
    selectAll = 1;
    caretX = static_cast<int16_t>(textwidth(visibleText) - 2);
}

void EditField::Draw() {
    if (flags & kViewHidden) {
        return;
    }
    FillRect(bounds, WHITE);
    // The white box has just covered the blue bar, and CaretBackground must know it.
    selectionShown = false;
    setcolor(BLACK);
    DrawFrame(bounds);
    {
        CursorHidden hidden;
        outtextxy(textX, textY, visibleText);
    }
    Control::Draw();
}

EditField::~EditField() {
    // Only the field that asked withdraws the request; otherwise destroying an unfocused field
    // would cancel the one made by the focused field.
    if (textWanted) {
        pc::TheMachine().WantText(false);
    }
}

void EditField::GainFocus() {
    PaintText(textX, textY, visibleText, BLUE, WHITE);
    selectAll = 1;
    selectionShown = true;
    textWanted = true;
    pc::TheMachine().WantText(true);
}

void EditField::LoseFocus() {
    if (textWanted) {
        textWanted = false;
        pc::TheMachine().WantText(false);
    }
    // The caret may stand left of the text, outside the bar.
    setcolor(WHITE);
    DrawCaret();
    PaintText(textX, textY, visibleText, WHITE, BLACK);
    selectAll = 0;
    selectionShown = false;
    // Posted at each loss of focus, whether or not the text changed.
    events.theQueue.Post(id, MSG_EDIT_DONE, this);
}

void EditField::DrawCaret() {
    // caretX is a width minus 2, so the line stands on the last pixel column of that width; before
    // the first character it is at textX - 1.
    const int x = textX + caretX + 1;
    CursorHidden hidden;
    line(x, textY + 1, x, textY + textheight("j") + 3);
}

int16_t EditField::MoveCaret(int16_t pos) {
    // Callers may have changed text or firstVisible already, so the copy is refreshed even when
    // pos is then refused. Del relies on this when it passes the unchanged caret.
    CutVisible();
    setcolor(WHITE);
    // Erases the old line while caretX still tells where it is.
    DrawCaret();
    if (pos < -1 || pos >= Length() || pos == caret) {
        return 0;
    }
    caret = pos;
    int16_t scrolled = 0;
    if (caret < firstVisible && caret != -1) {
        firstVisible = caret;
        CutVisible();
        scrolled = 1;
    } else if (caret >= firstVisible + static_cast<int16_t>(strlen(visibleText))) {
        // Puts the caret's character last in the window: with room for 12, moving from 11 to 12
        // changes firstVisible from 0 to 1.
        firstVisible = static_cast<int16_t>(caret - visibleChars + 1);
        CutVisible();
        scrolled = 1;
    }
    const int upToCaret =
        std::clamp<int>(caret - firstVisible + 1, 0, static_cast<int>(strlen(visibleText)));
    char head[kEditTextSize];
    snprintf(head, sizeof head, "%.*s", upToCaret, visibleText);
    caretX = static_cast<int16_t>(textwidth(head) - 2);
    return scrolled;
}

int16_t EditField::CommonEnd() {
    // The first key handled after a full selection drops it, so that later characters are inserted
    // instead of replacing the text.
    if (selectAll) {
        Draw();
        selectAll = 0;
    }
    setcolor(BLACK);
    DrawCaret();
    return 1;
}

int16_t EditField::Insert(char ch) {
    // capacity is at most 253, so the longest text is 254 characters, which with its terminator
    // fills the 255-byte buffer.
    if (Length() > capacity) {
        pc::DosPutChar('\a');
        return 1;
    }
    if (selectAll) {
        text[0] = '\0';
        firstVisible = 0;
        MoveCaret(-1);
        Draw();
        selectAll = 0;
    }
    const int at = caret + 1;
    // The tail moves with its terminator: in "abcd" with caret 1, "cd" shifts right and ch lands
    // at index 2.
    memmove(text + at + 1, text + at, strlen(text + at) + 1);
    text[at] = ch;
    if (caret - firstVisible + 1 >= visibleChars) {
        ++firstVisible;
    }
    MoveCaret(static_cast<int16_t>(caret + 1));
    Draw();
    return CommonEnd();
}

int16_t EditField::HandleKey(uint16_t key) {
    const int16_t length = Length();
    switch (key) {
        case KEY_BACKSPACE:
            if (length == 0) {
                return 1;
            }
            if (caret == -1) {
                return CommonEnd();
            }
            // Scrolling back by one keeps the window filled while the text gets shorter.
            if (firstVisible > 0) {
                --firstVisible;
            }
            // Counting from the removed character gives exactly the tail plus its terminator: for
            // "abcd" and caret 1, the 3 bytes of "cd" and the zero.
            memmove(text + caret, text + caret + 1, strlen(text + caret));
            MoveCaret(static_cast<int16_t>(caret - 1));
            Draw();
            return CommonEnd();
        case KEY_ENTER:
            events.theQueue.Post(id, MSG_EDIT_DONE, this);
            // The group moves the focus on as for a Tab.
            events.lastKey = KEY_TAB;
            // The message carries no key; its handler reads events.lastKey, which therefore has to
            // be replaced first.
            events.theQueue.Post(0, MSG_KEY, nullptr);
            return CommonEnd();
        case KEY_HOME:
            // MoveCaret does not scroll for position -1, so the window is set back here.
            firstVisible = 0;
            MoveCaret(-1);
            Draw();
            return CommonEnd();
        case KEY_LEFT:
        case KEY_RIGHT:
        case KEY_END: {
            // Left before the first character and Right after the last give positions that
            // MoveCaret refuses; CommonEnd then redraws the caret where it was.
            const int16_t to = key == KEY_LEFT    ? static_cast<int16_t>(caret - 1)
                               : key == KEY_RIGHT ? static_cast<int16_t>(caret + 1)
                                                  : static_cast<int16_t>(length - 1);
            if (MoveCaret(to) == 1) {
                Draw();
            }
            return CommonEnd();
        }
        case KEY_DEL:
            if (length == 0) {
                return 1;
            }
            if (caret + 1 < length) {
                char* const at = text + (caret + 1);
                memmove(at, at + 1, strlen(at));
                MoveCaret(caret);
                Draw();
            }
            return CommonEnd();
        case KEY_ESC:
            return 0;
        default:
            break;
    }
    const auto ch = static_cast<uint8_t>(key & 0xFF);
    // Tab's low byte is 9, so without this test it would be swallowed below with a beep instead of
    // reaching the group.
    if (ch == 0 || key == KEY_TAB) {
        return 0;
    }
    // Control characters have no glyph and no place in a text.
    if (ch < ' ' || ch == 0x7F) {
        pc::DosPutChar('\a');
        return 1;
    }
    return Insert(static_cast<char>(ch));
}

int16_t EditField::HandleMessage(Message* message) {
    if (message->code != MSG_TICK) {
        return Control::HandleMessage(message);
    }
    if (menus.menuActive) {
        return 0;
    }
    blink.caretPhase = blink.caretPhase == 0 ? 1 : 0;
    setcolor(blink.caretPhase == 1 ? BLACK : CaretBackground());
    DrawCaret();
    return 0;
}

int EditField::CaretBackground() const {
    const int x = textX + caretX + 1;
    // Before the first character the caret is one pixel left of the bar, so even a selected text
    // needs white there.
    return selectionShown && x >= textX && x <= textX + textwidth(visibleText) ? BLUE : WHITE;
}
