/*
 * Builds a dialog centred on the desktop from a title, a text and flags: the text line is added
 * first, then any beep sounds, then the buttons are adapted.
 */
#include "menus/message_box.h"

#include <cstdio>

#include "gfx/screen_regions.h"
#include "pc/dos.h"

MessageBox::MessageBox(const char* title, const char* text, uint16_t aFlags)
    : MessageBox(title, text, aFlags, kMessageBoxHeight) {}

// Half of the free space goes on each side: on a desktop 640 wide, x is (640 - 360) / 2 = 140.
MessageBox::MessageBox(const char* title, const char* text, uint16_t aFlags, int16_t height)
    : Dialog(kMessageBoxId, title, static_cast<int16_t>((DesktopWidth() - kMessageBoxWidth) / 2),
             static_cast<int16_t>((DesktopHeight() - height) / 2), kMessageBoxWidth, height) {
    const int16_t width = static_cast<int16_t>(bounds.x2 - bounds.x1);
    messageLine =
        new StaticText(kMessageLineId, "", 3, 20, static_cast<int16_t>(width - 6), 20, text, 1);
    AddControl(messageLine);

    if (aFlags & kMessageBoxTwoBeeps) {
        pc::DosPrint("\a\a\n");
    } else if (aFlags & kMessageBoxOneBeep) {
        pc::DosPrint("\a\n");
    }

    // Retry is tested first, so with both flags set OK is not moved and Cancel stays.
    if (aFlags & kMessageBoxRetry) {
        // hotkeyIndex stays 0, so the R is the new hotkey.
        snprintf(okButton->label, sizeof okButton->label, "%s", "RETRY");
        okButton->Layout();
    } else if (aFlags & kMessageBoxSingleButton) {
        okButton->bounds.Offset(static_cast<int16_t>(width / 4), 0);
        okButton->Layout();
        cancelButton->flags |= kViewDisabled | kViewHidden;
    }
}
