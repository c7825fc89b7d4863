// A one-line text entry box: a white box with a black frame that shows as
// many characters of its text as fit, and a caret that blinks with the
// timer ticks while the field has the focus. On focus the shown text turns
// white on blue and the first typed character replaces the whole text.
// Enter commits the text (MSG_EDIT_DONE) and moves the focus on as Tab does.
#pragma once

#include <cstdint>

#include "controls/control.h"

constexpr int kEditTextSize = 255;
// The text may grow to one character more than capacity; this bound keeps
// that within the buffer.
constexpr uint16_t kMaxEditCapacity = kEditTextSize - 2;

class EditField : public Control {
  public:
    // A text longer than kEditTextSize - 1 characters is cut. capacity is
    // size, or length(text) + 1 when that is not smaller than size.
    EditField(int16_t id, const char* label, int16_t x, int16_t y, int16_t w, int16_t h,
              const char* text, uint16_t size);
    // A field that goes with the focus no longer wants text.
    ~EditField() override;

    // The shown text white on blue; the next typed character replaces it.
    // The machine's host hears that the program waits for text.
    void GainFocus() override;
    // The shown text black on white again; posts MSG_EDIT_DONE. The host
    // hears that the text is no longer wanted.
    void LoseFocus() override;
    // Box, frame, shown text and caption; the caret is not drawn.
    void Draw() override;
    // Editing keys. Esc and keys with a zero low byte are left to the group.
    int16_t HandleKey(uint16_t key) override;
    // MSG_TICK blinks the caret unless the menu has the keyboard.
    int16_t HandleMessage(Message* message) override;
    // The caret after the last character, the tail of the text shown, and
    // the whole text selected.
    void Layout() override;

    // Moves the caret to pos (-1 = before the first character) and keeps it
    // among the shown characters; 1 when the shown part scrolled and the
    // caller must Draw, else 0. An out-of-range pos only erases the caret.
    int16_t MoveCaret(int16_t pos);
    // The caret line in the current colour.
    void DrawCaret();

    int16_t textX;
    int16_t textY;
    // A character is refused once the text is longer than this.
    uint16_t capacity;
    int16_t visibleChars;
    int16_t firstVisible;
    // Index of the character left of the caret, -1 before the first one.
    int16_t caret;
    // Width of the shown characters up to the caret, minus 2.
    int16_t caretX;
    char text[kEditTextSize];
    // At most visibleChars characters of text from firstVisible.
    char visibleText[kEditTextSize];
    uint8_t selectAll;

  private:
    void CutVisible();
    int16_t Length() const;
    // Redraws the text unselected if it was selected, then shows the caret.
    int16_t CommonEnd();
    int16_t Insert(char ch);
    // What the caret stands on: the selection's blue, or the white box.
    int CaretBackground() const;

    // The blue selection bar is on the screen.
    bool selectionShown = false;
    // Between GainFocus and LoseFocus: the host was told text is wanted.
    bool textWanted = false;
};
