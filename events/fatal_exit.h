// The one way the program ends on an unrecoverable error.
#pragma once

// Runs events.fatalExitHook, prints text, a newline and the bell, and ends with exit
// status 1.
[[noreturn]] void FatalExit(const char* text);
constexpr int kFatalExitStatus = 1;
