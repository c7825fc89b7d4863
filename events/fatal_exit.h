// The one way the program ends on an unrecoverable error.
#pragma once

// What has to be given back before the program ends (the interrupt vectors,
// the application); set by whoever hooks the vectors, null before that.
extern void (*fatalExitHook)();

// Runs fatalExitHook, prints text, a newline and the bell, and ends with exit
// status 1.
[[noreturn]] void FatalExit(const char* text);
constexpr int kFatalExitStatus = 1;
