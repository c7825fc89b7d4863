#include "menus/input_dialog.h"

#include <cstdio>

InputDialog::InputDialog(int16_t aId, const char* title, int16_t x, int16_t y, int16_t w, int16_t h,
                         char* buffer, size_t bufferSize)
    : Dialog(aId, title, x, y, w, h),
      entryField(
          new EditField(kEntryFieldId, "", 20, 20, static_cast<int16_t>(w - 40), 25, buffer, 0)),
      target(buffer),
      targetSize(bufferSize) {
    // Added after the buttons, the field holds the focus when the dialog
    // opens.
    AddControl(entryField);
    closeUnasked = 0;
}

bool InputDialog::CanClose() {
    if (entryField->text[0] == '\0') {
        return false;
    }
    snprintf(target, targetSize, "%s", entryField->text);
    return true;
}
