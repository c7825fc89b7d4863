/*
 * Turns timer, keyboard and mouse interrupts into messages in events.theQueue and makes DOS
 * critical errors fail quietly with a text. Timer, keyboard and mouse handlers call the previous
 * owner of their vector first, and a busy flag keeps each from running inside itself. Repeated
 * ticks and keys are held back while the same kind is the newest message waiting, so a slow
 * program does not fill the queue. HookInterrupts must run before the handlers are needed and
 * UnhookInterrupts before the program ends.
 */
#include "app/interrupt_handlers.h"

#include <cstdio>
#include <cstdlib>

#include "app/session_state.h"
#include "events/key_codes.h"
#include "events/message_queue.h"
#include "gfx/mouse_cursor.h"
#include "pc/bios.h"
#include "pc/dos.h"
#include "windows/window.h"

InterruptState interrupts;

// The saved vectors are reset too, so call this only while our handlers are not installed;
// otherwise the earlier owners are lost.
void InterruptState::Reset() {
    *this = InterruptState();
}

namespace {

// Pixels from the drag anchor on either axis: with the anchor at 100, position 109 posts nothing
// and 110 does.
constexpr int16_t kDragStep = 10;

// Calls the previous owner of a vector as the interrupt would, leaving the
// interrupted registers as they were.
void Chain(pc::InterruptHandler previous, const pc::Registers& regs) {
    if (previous != nullptr) {
        pc::Registers copy = regs;
        previous(copy);
    }
}

// The ring is tested for being empty first, as it has no newest message then.
bool NewestPendingIs(uint32_t code) {
    return !events.theQueue.IsEmpty() && events.theQueue.Newest().code == code;
}

// Leaves the vector alone when someone else has taken it since; this also makes a second call
// harmless.
void Unhook(uint8_t number, pc::InterruptHandler ours, pc::InterruptHandler saved) {
    if (pc::GetVector(number) == ours) {
        pc::SetVector(number, saved);
    }
}

}  // namespace

void TimerHandler(pc::Registers& regs) {
    if (interrupts.timerBusy != 0) {
        return;
    }
    interrupts.timerBusy = 1;
    Chain(interrupts.savedTimerVector, regs);
    // The counters stand still while the queue is in use or a tick is still the newest message, so
    // ticks do not pile up.
    if (!events.theQueue.IsBusy() && !NewestPendingIs(MSG_TICK) &&
        !NewestPendingIs(MSG_SLOW_TICK)) {
        ++interrupts.tickCount;
        ++interrupts.slowTickCount;
        // The comparison is strictly greater: a limit of 3 posts on every fourth counted tick.
        if (interrupts.tickCount > interrupts.tickLimit) {
            interrupts.tickCount = 0;
            events.theQueue.Post(0, MSG_TICK, nullptr);
        }
        if (interrupts.slowTickCount > interrupts.slowTickLimit) {
            interrupts.slowTickCount = 0;
            events.theQueue.Post(0, MSG_SLOW_TICK, nullptr);
        }
    }
    interrupts.timerBusy = 0;
}

// The high byte is the scan code and the low byte the character. For example 0x48E0 becomes
// 0x4800, and keypad Enter 0xE00D becomes 0x1C0D, the code of the main Enter key.
uint16_t TranslateKey(uint16_t code, uint16_t shiftState) {
    switch (code) {
        case 0x47E0:
        case 0x48E0:
        case 0x49E0:
        case 0x4BE0:
        case 0x4DE0:
        case 0x4FE0:
        case 0x50E0:
        case 0x51E0:
        case 0x52E0:
        case 0x53E0:
        case 0x73E0:
        case 0x74E0:
        case 0x8DE0:
        case 0x91E0:
            // The grey keys give the same codes as those of the numeric pad.
            return code & 0xFF00;
        case 0xE00D:
        case 0xE00A:
            // Keypad Enter is Enter, with Ctrl as well.
            return uint16_t(0x1C00 | (code & 0xFF));
        case KEY_SPACE:
            // The code is the same with and without Alt, so the shift state has to decide.
            return (shiftState & pc::kShiftAlt) != 0 ? KEY_ALT_SPACE : code;
        case KEY_ALT_LEFT:
            return (shiftState & pc::kShiftCtrl) != 0 ? KEY_CTRL_ALT_LEFT : code;
        case KEY_ALT_RIGHT:
            return (shiftState & pc::kShiftCtrl) != 0 ? KEY_CTRL_ALT_RIGHT : code;
        default:
            return code;
    }
}

void KeyboardHandler(pc::Registers& regs) {
    // The previous handler puts the key into the BIOS buffer, so it has to run before the buffer
    // is looked at.
    Chain(interrupts.savedKeyboardVector, regs);
    if (interrupts.keyboardBusy != 0) {
        return;
    }
    interrupts.keyboardBusy = 1;
    uint16_t code = 0;
    // Key releases interrupt as well and may leave nothing in the buffer.
    if (pc::BiosPeekKey(&code)) {
        if (code == 0) {
            // Ctrl-Break; the key stays in the buffer.
            events.theQueue.Post(0, MSG_BREAK, nullptr);
        } else {
            // Read even when the queue is busy; the key is then lost, but it does not stay in the
            // BIOS buffer.
            code = pc::BiosReadKey();
            if (!events.theQueue.IsBusy()) {
                code = TranslateKey(code, pc::BiosShiftState());
                // A key held down adds no second message while its first is still the newest one
                // waiting.
                if (!(NewestPendingIs(MSG_KEY) && code == events.lastKey)) {
                    events.lastKey = code;
                    events.theQueue.Post(0, MSG_KEY, nullptr);
                }
            }
        }
    }
    interrupts.keyboardBusy = 0;
}

void MouseHandler(pc::Registers& regs) {
    Chain(interrupts.savedMouseVector, regs);
    if (interrupts.mouseBusy != 0 || input.theMouse == nullptr) {
        return;
    }
    interrupts.mouseBusy = 1;
    if (desktop.dragMode != kDragNone) {
        // During a drag the release is checked before the movement, and new presses are not looked
        // at.
        if (input.theMouse->GetReleaseCount(0) > 0) {
            // Id 0 and a null pointer are posted when no window is active.
            events.theQueue.Post(desktop.activeWindow != nullptr ? desktop.activeWindow->id : 0,
                                 MSG_DRAG_END, desktop.activeWindow);
            desktop.dragMode = kDragNone;
        } else {
            // Called before mouseX and mouseY are compared with the anchor.
            input.theMouse->GetPosition();
            if (std::abs(desktop.dragAnchorX - input.mouseX) >= kDragStep ||
                std::abs(desktop.dragAnchorY - input.mouseY) >= kDragStep) {
                events.theQueue.Post(0, MSG_DRAG_MOVE, desktop.activeWindow);
            }
        }
    } else if (input.theMouse->GetPressCount(0) > 0) {
        events.theQueue.Post(0, MSG_MOUSE_DOWN, nullptr);
    }
    interrupts.mouseBusy = 0;
}

void CriticalErrorHandler(pc::Registers& regs) {
    if (interrupts.criticalBusy == 0) {
        interrupts.criticalBusy = 1;
        // Bit 7 of AH is clear for a disk error. In that case the low byte of DI holds the error
        // number, so 2 gives "Drive not ready".
        if ((regs.ah() & 0x80) == 0) {
            const auto error = static_cast<uint8_t>(regs.di & 0xFF);
            const char* text = error == 0   ? "Write Protected"
                               : error == 1 ? "Invalid Drive Number"
                               : error == 2 ? "Drive not ready"
                                            : "Drive error";
            std::snprintf(session.messageText, sizeof session.messageText, "%s", text);
            interrupts.lastCriticalError = error;
            pc::DosPutChar('\a');
        }
        interrupts.criticalBusy = 0;
    }
    // Set on every path, nested calls included: DOS then fails the call that met the error instead
    // of asking the user.
    regs.setAl(kCriticalFail);
}

// Call once: a second call would save our own handlers as the previous owners, and they would then
// chain to themselves.
void HookInterrupts() {
    interrupts.savedTimerVector = pc::GetVector(pc::kTimerVector);
    pc::SetVector(pc::kTimerVector, TimerHandler);
    events.lastKey = 0;
    interrupts.savedKeyboardVector = pc::GetVector(pc::kKeyboardVector);
    pc::SetVector(pc::kKeyboardVector, KeyboardHandler);
    interrupts.savedCriticalVector = pc::GetVector(pc::kCriticalErrorVector);
    pc::SetVector(pc::kCriticalErrorVector, CriticalErrorHandler);
    // Only noted here. HookMouseInterrupt notes it again when it installs the handler, in case it
    // has changed by then.
    interrupts.savedMouseVector = pc::GetVector(static_cast<uint8_t>(interrupts.mouseIrqVector));
}

void HookMouseInterrupt() {
    const auto number = static_cast<uint8_t>(interrupts.mouseIrqVector);
    interrupts.savedMouseVector = pc::GetVector(number);
    pc::SetVector(number, MouseHandler);
}

void UnhookInterrupts() {
    Unhook(pc::kTimerVector, TimerHandler, interrupts.savedTimerVector);
    Unhook(pc::kKeyboardVector, KeyboardHandler, interrupts.savedKeyboardVector);
    Unhook(static_cast<uint8_t>(interrupts.mouseIrqVector), MouseHandler,
           interrupts.savedMouseVector);
    Unhook(pc::kCriticalErrorVector, CriticalErrorHandler, interrupts.savedCriticalVector);
}

// A null vector, or one that points at a bare return, means that no driver is loaded.
bool MouseDriverInstalled() {
    const pc::InterruptHandler driver = pc::GetVector(pc::kMouseDriverVector);
    return driver != nullptr && driver != pc::IretHandler;
}
