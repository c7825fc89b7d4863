// A 360 x 160 dialog centred on the desktop that shows one centred text
// above its buttons. Run it with Application::RunModal: 2 for OK, 3 for
// Cancel (Esc gives 3 even when only OK shows).
#pragma once

#include <cstdint>

#include "controls/static_text.h"
#include "menus/dialog.h"

// Flags, which may be combined.
constexpr uint16_t kMessageBoxRetry = 2;         // OK reads "RETRY"
constexpr uint16_t kMessageBoxSingleButton = 4;  // OK alone, centred; not with kMessageBoxRetry
constexpr uint16_t kMessageBoxTwoBeeps = 8;
constexpr uint16_t kMessageBoxOneBeep = 16;  // not with kMessageBoxTwoBeeps

constexpr int16_t kMessageBoxId = static_cast<int16_t>(0xAAAA);
constexpr int16_t kMessageBoxWidth = 360;
constexpr int16_t kMessageBoxHeight = 160;
constexpr int16_t kMessageLineId = 11;

class MessageBox : public Dialog {
  public:
    // The text is copied; several lines may be given, separated by '\n'.
    MessageBox(const char* title, const char* text, uint16_t flags);
    ~MessageBox() override = default;

    StaticText* messageLine;

  protected:
    // The same box height pixels high, still centred on the desktop.
    MessageBox(const char* title, const char* text, uint16_t flags, int16_t height);
};
