// A small program of the emulated PC and its hosts alone, for scripted-run tests: it
// draws a known picture, reports every key the BIOS hands it and every left
// press, paints a second bar on Enter, and returns 7 on Esc.
#include <cstdio>

#include "pc/bios.h"
#include "pc/dos.h"
#include "pc/graphics.h"
#include "pc/interrupts.h"
#include "pc/program.h"
#include "pc/pump.h"

namespace {

// The handlers found in the vectors when LayerDemo ran. Each replacement calls its saved one
// first, so the normal keyboard, timer or mouse work is done before the demo looks at the result.
pc::InterruptHandler biosKeyboard;
pc::InterruptHandler biosTimer;
pc::InterruptHandler mouseHardware;
unsigned ticks;
bool enter, escape;

void KeyboardHandler(pc::Registers& regs) {
    biosKeyboard(regs);
    uint16_t code = 0;
    // Looking first keeps BiosReadKey from being called on an empty buffer, and the loop takes
    // every code that is waiting.
    while (pc::BiosPeekKey(&code)) {
        code = pc::BiosReadKey();
        std::printf("key %04X\n", code);
        // The flags are only ever raised here, so a later key in the same loop cannot undo an
        // Enter or Esc. LayerDemo acts on them outside the handler.
        enter = enter || code == 0x1C0D;
        escape = escape || code == 0x011B;
    }
}

void TimerHandler(pc::Registers& regs) {
    biosTimer(regs);
    ++ticks;
}

void MouseHandler(pc::Registers& regs) {
    mouseHardware(regs);
    pc::Registers r;
    // Function 5 of the DOS mouse driver gives the presses since the last such call in BX and the
    // place of the last one in CX and DX.
    r.ax = 5;
    pc::Interrupt(pc::kMouseDriverVector, r);
    if (r.bx > 0) {
        std::printf("press %d %d\n", r.cx, r.dx);
    }
}

void Goodbye() {
    std::printf("ticks %u\nexit routines ran\n", ticks);
    closegraph();
}

int LayerDemo(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::printf("arg %s\n", argv[i]);
    }
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk) {
        std::printf("no graphics\n");
        return 1;
    }
    // Registered after initgraph has succeeded, because Goodbye closes the graphics.
    pc::DosAtExit(Goodbye);
    setfillstyle(SOLID_FILL, BLUE);
    bar(10, 10, 109, 59);
    setcolor(WHITE);
    rectangle(0, 0, 639, 479);

    biosKeyboard = pc::GetVector(pc::kKeyboardVector);
    pc::SetVector(pc::kKeyboardVector, KeyboardHandler);
    biosTimer = pc::GetVector(pc::kTimerVector);
    pc::SetVector(pc::kTimerVector, TimerHandler);
    mouseHardware = pc::GetVector(pc::kCom2Vector);
    pc::SetVector(pc::kCom2Vector, MouseHandler);
    pc::Registers reset;
    pc::Interrupt(pc::kMouseDriverVector, reset);

    for (;;) {
        pc::WaitForInterrupt();
        if (enter) {
            enter = false;
            setfillstyle(SOLID_FILL, GREEN);
            bar(200, 200, 299, 249);
        }
        if (escape) {
            return 7;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    return pc::RunProgram(argc, argv, LayerDemo, "Program switches: any, echoed back.\n");
}
