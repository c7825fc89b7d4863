/*
 * Builds a window with an OK and a Cancel button and turns their presses into posted messages.
 * Keys go to Window::HandleMessage first; an Esc or Enter left over is posted as a button press,
 * so keys and buttons end in the same branch, which queues the close and the outcome.
 */
#include "menus/dialog.h"

#include <cstdio>

#include "events/key_codes.h"
#include "gfx/screen_regions.h"

Dialog::Dialog(int16_t aId, const char* title, int16_t x, int16_t y, int16_t w, int16_t h)
    : Window(aId, title, kWindowModal, kDialogHotkeyIndex, x, y, w, h) {
    // With w = 300, h = 200 and a title bar of 20, the client is 294 wide, the margin 10 and each
    // button 127 by 30 at y = 114; OK starts at x = 10 and Cancel at 157.
    const int16_t clientWidth = static_cast<int16_t>(w - 6);
    const int16_t usableHeight = static_cast<int16_t>(h - regions.titleBarHeight - 6);
    const int16_t margin = static_cast<int16_t>(regions.titleBarHeight * kButtonMargin);
    const int16_t buttonHeight = static_cast<int16_t>(regions.titleBarHeight * kButtonHeight);
    const int16_t buttonY = static_cast<int16_t>(usableHeight - 2 * buttonHeight);
    const int16_t buttonWidth = static_cast<int16_t>(clientWidth / 2 - 2 * margin);

    snprintf(okLabel, sizeof okLabel, "%s", "&OK");
    snprintf(cancelLabel, sizeof cancelLabel, "%s", "&Cancel");
    okButton = new PushButton(kOkButtonId, okLabel, margin, buttonY, buttonWidth, buttonHeight);
    cancelButton =
        new PushButton(kCancelButtonId, cancelLabel, static_cast<int16_t>(clientWidth / 2 + margin),
                       buttonY, buttonWidth, buttonHeight);
    // Cancel becomes the group's first child, so OK, added after it, holds
    // the focus.
    AddControl(cancelButton);
    AddControl(okButton);
}

int16_t Dialog::HandleMessage(Message* message) {
    if (message->code == MSG_KEY) {
        const int16_t result = Window::HandleMessage(message);
        if (result != 0) {
            return result;
        }
        if (events.lastKey == KEY_ESC) {
            events.theQueue.Post(kCancelButtonId, MSG_BUTTON_PRESSED, cancelButton);
            return 1;
        }
        if (events.lastKey == KEY_ENTER) {
            events.theQueue.Post(kOkButtonId, MSG_BUTTON_PRESSED, okButton);
            return 1;
        }
        return result;
    }
    if (message->code == MSG_BUTTON_PRESSED) {
        uint32_t outcome;
        if (message->id == kOkButtonId) {
            // Only OK asks CanClose; a refusal leaves the dialog open with nothing posted.
            if (!closeUnasked && !CanClose()) {
                return 0;
            }
            outcome = MSG_DIALOG_OK;
        } else if (message->id == kCancelButtonId) {
            outcome = MSG_DIALOG_CANCEL;
        } else {
            // A press of some other button counts as handled but closes nothing.
            return 1;
        }
        // A second press in the same run closes without asking again.
        closeUnasked = 1;
        // Both messages are addressed to the active window, which must exist at this point, and
        // the close is queued ahead of the outcome.
        events.theQueue.Post(desktop.activeWindow->id, MSG_WINDOW_CLOSE, desktop.activeWindow);
        events.theQueue.Post(desktop.activeWindow->id, outcome, desktop.activeWindow);
        return 1;
    }
    return Window::HandleMessage(message);
}
