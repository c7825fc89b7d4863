// A modal window with OK and Cancel side by side along the bottom of its
// client area, run with Application::RunModal. A button press, or an Enter
// or Esc that no control consumed, asks the application to close the dialog
// and posts the outcome, which makes RunModal return 2 (OK) or 3 (Cancel).
#pragma once

#include <cstdint>

#include "controls/push_button.h"
#include "controls/static_text.h"
#include "windows/window.h"

constexpr int16_t kOkButtonId = 1;
constexpr int16_t kCancelButtonId = 2;
constexpr int kButtonLabelSize = 25;
constexpr uint8_t kDialogHotkeyIndex = 50;
// In units of regions.titleBarHeight.
constexpr float kButtonMargin = 0.5f;
constexpr float kButtonHeight = 1.5f;

class Dialog : public Window {
  public:
    Dialog(int16_t id, const char* title, int16_t x, int16_t y, int16_t w, int16_t h);
    // The buttons go with the client group.
    ~Dialog() override = default;

    int16_t HandleMessage(Message* message) override;

    PushButton* okButton;
    PushButton* cancelButton;
    char okLabel[kButtonLabelSize];
    char cancelLabel[kButtonLabelSize];
};
