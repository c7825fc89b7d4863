// DOS services of the emulated PC and the run-time facilities around them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {

struct DosDate {
    uint16_t year;
    uint8_t month, day;
};
struct DosTime {
    uint8_t hour, minute, second, hundredths;
};
DosDate DosGetDate();  // function 2Ah
DosTime DosGetTime();  // function 2Ch

// Binary files. A failing call returns false (or -1); a device or disk error
// first raises the critical-error vector 24h.
using FileHandle = int;
constexpr FileHandle kNoFile = -1;
enum class OpenMode { Read, ReadWrite };
// Creates or truncates; refuses to follow a symbolic link or to write into
// anything but a regular file; a new file is readable and writable by its
// owner only.
FileHandle DosCreate(const char* name);
// Opens an existing regular file; refuses to follow a symbolic link.
FileHandle DosOpen(const char* name, OpenMode mode);
long DosRead(FileHandle file, void* buffer, size_t count);
long DosWrite(FileHandle file, const void* buffer, size_t count);
bool DosSeek(FileHandle file, long offset);  // from the start
bool DosClose(FileHandle file);
bool DosDelete(const char* name);

// Runs the command interpreter (COMSPEC, else SHELL, else /bin/sh) and waits
// for it; the host's window is hidden meanwhile. Without a terminal on
// stdin, SHELL runs in x-terminal-emulator when the host is on a desktop
// (COMSPEC, a stand-in, still runs as it is). False when it cannot start.
bool DosRunShell();

// Console output; the BEL byte also sounds the host's beep.
void DosPrint(const char* text);
void DosPutChar(char c);

// Waits ms milliseconds; interrupts keep being delivered and the screen shown.
void DosDelay(unsigned ms);
// Waits for a key (getch); returns at once at end of input or with no terminal.
int DosGetch();
// True when the BIOS keyboard buffer holds a key (kbhit).
bool DosKeyWaiting();

// Start-up and exit routines of the run-time library. Exit routines run in
// the reverse order of registration at every end of the program.
using ExitRoutine = void (*)();
void DosAtExit(ExitRoutine routine);
// Ends the program with this status after the exit routines; never returns.
[[noreturn]] void DosExit(int status);

}  // namespace pc
