/*
 * Sends mouse requests through CallDriver as a service number in ax, and keeps a flag of its own,
 * shown, beside the driver's cursor. A drawing guard takes the cursor off the screen without
 * clearing the flag, and brings it back only if the flag is still set. Positions go to the shared
 * input record, where the guards also find their cursor.
 */
#include "gfx/mouse_cursor.h"

#include "pc/interrupts.h"

InputState input;

void InputState::Reset() {
    *this = InputState();
}

namespace {

constexpr uint16_t kReset = 0x00;
constexpr uint16_t kShowCursor = 0x01;
constexpr uint16_t kHideCursor = 0x02;
constexpr uint16_t kGetPosition = 0x03;
constexpr uint16_t kSetPosition = 0x04;
constexpr uint16_t kPressInfo = 0x05;
constexpr uint16_t kReleaseInfo = 0x06;
constexpr uint16_t kSetEventHandler = 0x0C;
constexpr uint16_t kDriverPresent = 0xFFFF;

// Each call gets registers of its own: the interrupt handler may call the
// driver while the program is in the middle of a call.
pc::Registers CallDriver(uint16_t service, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    pc::Registers regs;
    regs.ax = service;
    regs.bx = bx;
    regs.cx = cx;
    regs.dx = dx;
    pc::Interrupt(pc::kMouseDriverVector, regs);
    return regs;
}

}  // namespace

MouseCursor::MouseCursor() {
    CallDriver(kReset);
    input.mouseX = 0;
    input.mouseY = 0;
    CallDriver(kSetPosition, 0, 0, 0);
    // A reset leaves the driver's cursor hidden, so it is shown here whatever the flag says.
    Show(false);
}

MouseCursor::~MouseCursor() {
    // An event mask of 0 in cx stops the driver from calling a handler after this object has gone.
    CallDriver(kSetEventHandler, 0, 0);
    CallDriver(kReset);
}

bool MouseCursor::Reset() {
    return CallDriver(kReset).ax == kDriverPresent;
}

void MouseCursor::Show(bool onlyIfShown) {
    if (onlyIfShown && shown == 0) {
        return;
    }
    CallDriver(kShowCursor);
    shown = 1;
}

void MouseCursor::Hide(bool keepShown) {
    if (shown == 0) {
        return;
    }
    CallDriver(kHideCursor);
    if (!keepShown) {
        shown = 0;
    }
}

void MouseCursor::GetPosition() {
    const pc::Registers regs = CallDriver(kGetPosition);
    input.mouseX = static_cast<int16_t>(regs.cx);
    input.mouseY = static_cast<int16_t>(regs.dx);
}

uint16_t MouseCursor::GetPressCount(uint16_t button) {
    return CallDriver(kPressInfo, button).bx;
}

uint16_t MouseCursor::GetReleaseCount(uint16_t button) {
    return CallDriver(kReleaseInfo, button).bx;
}

CursorHidden::CursorHidden() : mouse_(input.theMouse) {
    if (mouse_ != nullptr) {
        mouse_->HideForDrawing();
    }
}

CursorHidden::~CursorHidden() {
    if (mouse_ != nullptr) {
        mouse_->ShowAfterDrawing();
    }
}
