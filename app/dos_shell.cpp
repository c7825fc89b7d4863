/*
 * Leaves graphics for the DOS command interpreter and comes back to the same picture. DosShell
 * hands the vectors to their earlier owners, hides the mouse cursor, saves the four planes behind
 * a short header, and after the shell does these things in reverse. SaveScreen and RestoreScreen
 * share the file layout given by the offsets below, and both reach video memory one plane at a
 * time through SelectPlane.
 */
#include "app/dos_shell.h"

#include <cstring>

#include "app/graphics_startup.h"
#include "app/interrupt_handlers.h"
#include "gfx/graphics_state_saver.h"
#include "gfx/mouse_cursor.h"
#include "pc/dos.h"
#include "pc/graphics.h"
#include "pc/interrupts.h"
#include "pc/vga.h"

namespace {

// Fifteen characters and the terminator fill the array; all 16 bytes are written and compared.
constexpr char kSignature[16] = "QPLANES-SWAP-94";
constexpr int kFormatOffset = 24;
constexpr uint8_t kFormatMark = 5;
constexpr int kTimeOffset = 26;
constexpr int kDateOffset = 28;
constexpr int kPlanes = 4;

// Plane 3 starts at 32 + 3 * 38400 = 115232. The cast makes the product a long, as it does not fit
// in 16 bits.
long PlaneOffset(int plane) {
    return kSwapHeaderSize + plane * static_cast<long>(pc::kPlaneBytes);
}

// Low byte first, whatever the alignment of the address.
void PutWord(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>(value >> 8);
}

bool WritePlanes(pc::FileHandle file) {
    for (int p = 0; p < kPlanes; ++p) {
        SelectPlane(static_cast<uint8_t>(p), false);
        if (!pc::DosSeek(file, PlaneOffset(p))) {
            return false;
        }
        const long written = pc::DosWrite(file, pc::TheVga().SegmentForReading(), pc::kPlaneBytes);
        // DOS reports a full disk as a short count and not as an error, so the count itself is
        // compared.
        if (written != static_cast<long>(pc::kPlaneBytes)) {
            return false;
        }
    }
    return true;
}

// A failure part of the way leaves some planes already overwritten on the screen.
bool ReadPlanes(pc::FileHandle file) {
    for (int p = 0; p < kPlanes; ++p) {
        SelectPlane(static_cast<uint8_t>(p), true);
        if (!pc::DosSeek(file, PlaneOffset(p))) {
            return false;
        }
        const long read = pc::DosRead(file, pc::TheVga().SegmentForWriting(), pc::kPlaneBytes);
        if (read != static_cast<long>(pc::kPlaneBytes)) {
            return false;
        }
    }
    return true;
}

struct NotedVectors {
    pc::InterruptHandler keyboard, timer, critical, mouse;
};

// Our handlers give way to those of DOS and the BIOS while the shell runs.
NotedVectors GiveBackVectors() {
    const auto mouse = static_cast<uint8_t>(interrupts.mouseIrqVector);
    const NotedVectors noted{pc::GetVector(pc::kKeyboardVector), pc::GetVector(pc::kTimerVector),
                             pc::GetVector(pc::kCriticalErrorVector), pc::GetVector(mouse)};
    pc::SetVector(pc::kKeyboardVector, interrupts.savedKeyboardVector);
    pc::SetVector(pc::kCriticalErrorVector, interrupts.savedCriticalVector);
    pc::SetVector(pc::kTimerVector, interrupts.savedTimerVector);
    // The mouse vector is ours only after HookMouseInterrupt; without a mouse it belongs to
    // someone else and is left alone.
    if (noted.mouse == MouseHandler) {
        pc::SetVector(mouse, interrupts.savedMouseVector);
    }
    return noted;
}

// Puts back what was noted, not our handlers by name, so a mouse vector that was not ours stays as
// it was.
void TakeBackVectors(const NotedVectors& noted) {
    pc::SetVector(pc::kKeyboardVector, noted.keyboard);
    pc::SetVector(pc::kTimerVector, noted.timer);
    pc::SetVector(pc::kCriticalErrorVector, noted.critical);
    pc::SetVector(static_cast<uint8_t>(interrupts.mouseIrqVector), noted.mouse);
}

}  // namespace

void SelectPlane(uint8_t plane, bool forWriting) {
    // Keeps the plane within 0 to 3, the planes that exist.
    plane &= 3;
    if (forWriting) {
        // One word sets index and data together: the low byte picks the register, the high byte is
        // its value. Writing takes a bit mask and reading a plain number, so plane 2 gives 4 here
        // and 2 below.
        pc::OutPortWord(pc::kSequencerPort,
                        static_cast<uint16_t>((1u << plane) << 8 | pc::kMapMaskIndex));
    } else {
        pc::OutPortWord(pc::kGraphicsControllerPort,
                        static_cast<uint16_t>(plane << 8 | pc::kReadMapSelectIndex));
    }
}

int16_t SaveScreen(const char* name) {
    uint8_t header[kSwapHeaderSize] = {};
    std::memcpy(header, kSignature, sizeof kSignature);
    header[kFormatOffset] = kFormatMark;
    const pc::DosTime time = pc::DosGetTime();
    const pc::DosDate date = pc::DosGetDate();
    // Packed as DOS packs file times, in steps of two seconds: 13:45:30 gives 26624 + 1440 + 15 =
    // 28079.
    PutWord(header + kTimeOffset,
            static_cast<uint16_t>(time.hour * 2048 + time.minute * 32 + time.second / 2));
    // The year counts from 1980 and has seven bits, so the word holds years up to 2107.
    PutWord(header + kDateOffset,
            static_cast<uint16_t>((date.year - 1980) * 512 + date.month * 32 + date.day));

    const pc::FileHandle file = pc::DosCreate(name);
    if (file == pc::kNoFile) {
        return -1;
    }
    // The planes are not tried when the header fails, but the file is closed either way, before it
    // may be deleted.
    const bool written =
        pc::DosWrite(file, header, sizeof header) == kSwapHeaderSize && WritePlanes(file);
    const bool closed = pc::DosClose(file);
    if (!written || !closed) {
        // Half a screen is of no use to anyone.
        pc::DosDelete(name);
        return -1;
    }
    return 0;
}

int16_t RestoreScreen(const char* name) {
    const pc::FileHandle file = pc::DosOpen(name, pc::OpenMode::Read);
    if (file == pc::kNoFile) {
        return -1;
    }
    uint8_t header[kSwapHeaderSize];
    int16_t result = 0;
    // A file shorter than the header counts as a read failure, not as a foreign file.
    if (pc::DosRead(file, header, sizeof header) != kSwapHeaderSize) {
        result = -1;
    } else if (std::memcmp(header, kSignature, sizeof kSignature) != 0 ||
               header[kFormatOffset] != kFormatMark) {
        result = kSwapNotASwapFile;
    } else if (!ReadPlanes(file)) {
        result = -1;
    }
    // A failed close does not replace an earlier result, so kSwapNotASwapFile still reaches the
    // caller.
    if (!pc::DosClose(file) && result == 0) {
        result = -1;
    }
    return result;
}

void DosShell() {
    // Graphics start afresh after the shell; the drawing goes on as it was.
    const GraphicsStateSaver saved;
    const NotedVectors noted = GiveBackVectors();
    // Hidden before the save, or the cursor would become part of the stored picture.
    if (input.theMouse != nullptr) {
        input.theMouse->HideForDrawing();
    }
    if (SaveScreen(kSwapFileName) != 0) {
        // Without the saved screen there would be nothing to come back to.
        TakeBackVectors(noted);
        if (input.theMouse != nullptr) {
            input.theMouse->ShowAfterDrawing();
        }
        pc::DosPutChar('\a');
        return;
    }
    closegraph();
    pc::DosPrint("Type EXIT to return to Main Program . . .\n");
    if (!pc::DosRunShell()) {
        pc::DosPrint("\nNot enough memory to run command.com. . .\n");
        pc::DosGetch();
    }
    // This also clears the screen to light grey, so the picture can be read back only after it.
    StartGraphics();
    if (RestoreScreen(kSwapFileName) != 0) {
        // Our keyboard, timer and critical error handlers are still out of the vectors here, so
        // the program can end without unhooking them.
        pc::DosExit(kSwapLostStatus);
    }
    pc::DosDelete(kSwapFileName);
    TakeBackVectors(noted);
    if (input.theMouse != nullptr) {
        input.theMouse->ShowAfterDrawing();
    }
}
