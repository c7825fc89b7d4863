#include "pc/machine.h"

#include <memory>
#include <utility>

#include "pc/bios.h"
#include "pc/dos.h"

namespace pc {

Machine theMachine;

namespace {

// A host that has been busy this long behind the timer loses the older ticks,
// as the interrupt controller would while interrupts stay masked.
constexpr int kMaxCatchUpTicks = 18;

void BiosTimerHandler(Registers&) {
    theMachine.CountBiosTick();
}

void BiosKeyboardHandler(Registers&) {
    if (!theMachine.keyboard().HandleKey(theMachine.latchedKey())) {
        theMachine.Beep();
    }
}

// Service 10h waits for a key, so it runs the pump as the BIOS would idle;
// the end of the input ends the program there as at any other wait.
void BiosKeyboardService(Registers& regs) {
    BiosKeyboard& kb = theMachine.keyboard();
    uint16_t code = 0;
    // The original services 00h to 02h know no grey keys: their E0h becomes 0.
    const bool enhanced = regs.ah() >= 0x10;
    switch (regs.ah() & 0x0F) {
        case 0x00:
            while (!kb.Take(&code)) {
                theMachine.Present();
                if (theMachine.WaitOnce(theMachine.NextTickTime(), WaitKind::Key) ==
                    Machine::Waited::Quit) {
                    DosExit(0);
                }
            }
            regs.ax = (!enhanced && (code & 0xFF) == 0xE0) ? uint16_t(code & 0xFF00) : code;
            break;
        case 0x01:
            if (kb.Peek(&code)) {
                regs.ax = (!enhanced && (code & 0xFF) == 0xE0) ? uint16_t(code & 0xFF00) : code;
                regs.flags &= ~kZeroFlag;
            } else {
                regs.flags |= kZeroFlag;
            }
            break;
        case 0x02:
            regs.ax = enhanced ? kb.ShiftState()
                               : uint16_t((regs.ax & 0xFF00) | (kb.ShiftState() & 0xFF));
            break;
        default:
            break;
    }
}

void MouseHardwareHandler(Registers&) {
    theMachine.mouse().Update(theMachine.latchedMouse());
}

void MouseDriverService(Registers& regs) {
    theMachine.mouse().Service(regs);
}

// DOS's own critical-error handler would ask "Abort, Retry, Fail?"; with
// nobody to ask it fails the call.
void DosCriticalErrorHandler(Registers& regs) {
    regs.setAl(3);
}

}  // namespace

Vga& TheVga() {
    return theMachine.vga();
}

void OutPortWord(uint16_t port, uint16_t value) {
    theMachine.vga().OutPortWord(port, value);
}

bool Machine::OpenHostScreen(const char** whyNot) {
    if (!theMachine.running()) {
        return true;
    }
    theMachine.whyNoScreen_.clear();
    const bool ok = theMachine.host().OpenScreen(theMachine.whyNoScreen_);
    *whyNot = theMachine.whyNoScreen_.c_str();
    return ok;
}

void Machine::CloseHostScreen() {
    if (theMachine.running()) {
        theMachine.host().CloseScreen();
    }
}

void Machine::Start(Host& host, const MachineOptions& options) {
    host_ = &host;
    options_ = options;
    // A fresh keyboard and driver: service 0 alone would keep the buttons
    // held on a machine that came before.
    keyboard_ = BiosKeyboard{};
    mouse_ = MouseDriver{};
    mouse_.Reset();
    latchedKey_ = KeyEvent{};
    latchedMouse_ = MouseEvent{};
    heldBack_.reset();
    ticks_ = 0;
    biosTicks_ = 0;
    quit_ = false;
    origin_ = host.Now();
    for (int v = 0; v < 256; ++v) {
        SetVector(uint8_t(v), nullptr);
    }
    SetVector(kTimerVector, BiosTimerHandler);
    SetVector(kKeyboardVector, BiosKeyboardHandler);
    SetVector(kCom1Vector, IretHandler);
    SetVector(kCom2Vector, IretHandler);
    SetVector(kBiosKeyboardVector, BiosKeyboardService);
    SetVector(kCriticalErrorVector, DosCriticalErrorHandler);
    if (options.mouseDriver) {
        SetVector(options.mouseVector, MouseHardwareHandler);
        SetVector(kMouseDriverVector, MouseDriverService);
    } else {
        SetVector(kMouseDriverVector, IretHandler);
    }
    SetDisplayHooks(DisplayHooks{OpenHostScreen, CloseHostScreen});
}

void Machine::Stop() {
    if (host_ == nullptr) {
        return;
    }
    Host* host = host_;
    host_ = nullptr;
    SetDisplayHooks(DisplayHooks{});
    // The screen goes with the host: the next machine's initgraph asks its own.
    graphics_.open = false;
    host->Shutdown();
}

void Machine::Reset() {
    Stop();
    // In place: a temporary machine, screen and all, would be half a
    // megabyte of stack.
    std::destroy_at(this);
    std::construct_at(this);
}

void Machine::Deliver(const HostEvent& event) {
    Registers regs;
    switch (event.kind) {
        case HostEvent::Kind::Key:
            latchedKey_ = event.key;
            Interrupt(kKeyboardVector, regs);
            break;
        case HostEvent::Kind::Mouse:
            latchedMouse_ = event.mouse;
            Interrupt(options_.mouseVector, regs);
            break;
        case HostEvent::Kind::Quit:
            quit_ = true;
            break;
        case HostEvent::Kind::Drop:
            if (dropHandler_ != nullptr) {
                dropHandler_(event.path.c_str());
            }
            break;
    }
}

void Machine::DeliverTick() {
    ++ticks_;
    Registers regs;
    Interrupt(kTimerVector, regs);
}

bool Machine::DeliverDueTicks() {
    const uint64_t now = host_->Now();
    int delivered = 0;
    while (now >= NextTickTime() && delivered < kMaxCatchUpTicks) {
        DeliverTick();
        ++delivered;
    }
    if (now >= NextTickTime()) {
        origin_ = now - TickTime(ticks_);
    }
    return delivered > 0;
}

bool Machine::ChangesButtons(const HostEvent& event) const {
    return event.kind == HostEvent::Kind::Mouse && event.mouse.buttons != latchedMouse_.buttons;
}

Machine::Waited Machine::WaitOnce(uint64_t deadline, WaitKind why) {
    if (host_ == nullptr || quit_) {
        return Waited::Quit;
    }
    HostEvent event;
    if (heldBack_) {
        // It came before the ticks that fell due since.
        event = std::move(*heldBack_);
        heldBack_.reset();
    } else if (DeliverDueTicks()) {
        return Waited::Interrupt;
    } else if (!host_->WaitEvent(event, deadline, why)) {
        return DeliverDueTicks() ? Waited::Interrupt : Waited::Deadline;
    }
    // A change of the buttons begins a wait and ends it: the program takes a
    // press before the pointer moves on, and a move before the release, as
    // the mouse handler makes a drag of them only in that order.
    bool delivered = false;
    do {
        if (event.kind == HostEvent::Kind::Quit) {
            quit_ = true;
            break;
        }
        const bool change = ChangesButtons(event);
        if (change && delivered) {
            heldBack_ = std::move(event);
            break;
        }
        Deliver(event);
        delivered = true;
        if (change) {
            break;
        }
    } while (host_ != nullptr && host_->PollEvent(event));
    return delivered ? Waited::Interrupt : Waited::Quit;
}

void Machine::Present() {
    if (host_ == nullptr) {
        return;
    }
    Vga& vga = vga_;
    Frame frame;
    frame.pixels = vga.Pixels();
    frame.generation = vga.generation();
    frame.pointerX = mouse_.x();
    frame.pointerY = mouse_.y();
    frame.pointerShown = options_.mouseDriver && mouse_.visible();
    frame.changed = &vga.changes();
    host_->Present(frame);
    vga.changes().Clear();
}

void Machine::Beep() {
    if (host_ != nullptr) {
        host_->Beep();
    }
}

void Machine::WantText(bool wanted) {
    if (host_ != nullptr) {
        host_->WantText(wanted);
    }
}

void Machine::Offer(const std::string& path) {
    if (host_ != nullptr) {
        host_->Offer(path);
    }
}

}  // namespace pc
