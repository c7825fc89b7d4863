// A dialog with one edit field above OK and Cancel. The caller's buffer
// gives the field its initial text and, on OK, receives the field's text;
// an empty field cannot be confirmed and Cancel never copies.
#pragma once

#include <cstddef>
#include <cstdint>

#include "controls/edit_field.h"
#include "menus/dialog.h"

constexpr int16_t kEntryFieldId = 3;

class InputDialog : public Dialog {
  public:
    // buffer must outlive the dialog; OK copies back at most
    // bufferSize - 1 characters and the NUL.
    InputDialog(int16_t id, const char* title, int16_t x, int16_t y, int16_t w, int16_t h,
                char* buffer, size_t bufferSize);
    ~InputDialog() override = default;

    // False for an empty field; otherwise copies the text into the buffer.
    bool CanClose() override;

    EditField* entryField;
    char* target;
    size_t targetSize;
};
