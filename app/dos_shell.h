// The round trip to the DOS command interpreter: the screen's four bit planes
// go into a swap file in the current directory and come back afterwards.
#pragma once

#include <cstdint>

constexpr const char* kSwapFileName = "RADUVO.ROZ";
constexpr int kSwapHeaderSize = 32;
constexpr long kSwapFileSize = 153632;  // the header and four planes of 38 400 bytes
// The program's exit status when the screen cannot be read back.
constexpr int kSwapLostStatus = 144;
// RestoreScreen's result for a file that is no swap file.
constexpr int16_t kSwapNotASwapFile = 2;

// Saves the screen, leaves graphics mode, runs the command interpreter and
// comes back to the same screen. When the screen cannot be saved the shell is
// not started: the bell sounds and the program goes on as it was.
void DosShell();
// 0, or -1 on any failure (no partial file is left behind).
int16_t SaveScreen(const char* name);
// 0; -1 when the file cannot be opened or read or closed; kSwapNotASwapFile
// when its header is not a swap-file header.
int16_t RestoreScreen(const char* name);
// Points processor reads (or writes) of segment A000h at one bit plane.
void SelectPlane(uint8_t plane, bool forWriting);
